#!/usr/bin/env bash
# Compares what two builds of the command line write for a fixed set of commands (pictures of
# every format, a layout, an analysis, a growth, an animation and a morph, a redraw of a saved
# layout), byte for byte: the check that a change of structure changed no output.
#   tools/compare_outputs.sh OLD_BUILD NEW_BUILD
# Each build runs in a home folder of its own; prints the files that differ (md5) and exits 1
# when any does.
set -uo pipefail
OLD="${1:?old build dir}"
NEW="${2:?new build dir}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
G=/usr/share/common-licenses/GPL-3
A=/usr/share/common-licenses/Apache-2.0

outputs() { # build, out dir
  local C="$1/src/cli/verbolith-cli" O="$2"
  mkdir -p "$O"
  (
    H="$(mktemp -d -p "$WORK")"
    export HOME="$H" XDG_DATA_HOME="$H/.local/share" XDG_CONFIG_HOME="$H/.config" XDG_CACHE_HOME="$H/.cache"
    unset XDG_DESKTOP_DIR XDG_DOCUMENTS_DIR
    run() { "$C" "$@" >>"$O/log.txt" 2>&1 || echo "FAILED: $*" >>"$O/log.txt"; }
    run make "$G" -o "$O/default.png" --seed 7
    run make "$G" -o "$O/fill.png" --fill --seed 7
    run make "$A" -o "$O/a2.svg" --paper A2 --words 250 --seed 3 --set OptimCombo=2
    run make "$G" -o "$O/vec.svg" --vector-svg --seed 5 --set RandomAngleBox=1
    # (with random fonts "Fill the shape" has been seen to give one of two layouts now and then)
    run make "$A" -o "$O/emf.emf" --seed 9 --set RandomFontBox=1
    run make "$G" -o "$O/heart.png" --mask Heart --seed 11 --fill
    run make "$G" -o "$O/raw.png" --save-raw "$O/raw.dat" --save-project "$O/p.mpr" --seed 13
    "$C" layout "$A" --json --seed 4 >"$O/layout.json" 2>>"$O/log.txt"
    "$C" analyse "$G" --seed 1 >"$O/analyse.txt" 2>>"$O/log.txt"
    run grow "$A" -o "$O/grow.png" --words 40 --seed 2
    run video "$A" -o "$O/v.gif" --effect 5 --seed 6 --set AmountBar=30
    run morph "$G" "$A" -o "$O/m.gif" --seed 8 --set AmountBar=25
    run redraw --project "$O/p.mpr" --raw "$O/raw.dat" -o "$O/redraw.png"
  )
  (cd "$O" && md5sum $(ls | grep -v -E '^log.txt$|\.mpr$'))
}

outputs "$OLD" "$WORK/old" >"$WORK/old.md5"
outputs "$NEW" "$WORK/new" >"$WORK/new.md5"
grep -h FAILED "$WORK/old/log.txt" "$WORK/new/log.txt"
if diff "$WORK/old.md5" "$WORK/new.md5"; then
  echo "outputs unchanged"
else
  echo "outputs differ"
  exit 1
fi
