#!/usr/bin/env bash
# The whole `make` process: 200 words of a real text on the default paper (A4), PNG out, seed 1,
# at the default settings and then filled ("Font size" 16 and "Force 100%", as Python's
# wordcloud fills a canvas). Prints each run's wall and CPU (user + system) time and the medians
# of all runs of each.
#   bench/make_speed.sh [build dir] [runs] [text]
source "$(dirname "${BASH_SOURCE[0]}")/common.sh" "$@"
RUNS="${2:-11}"
TEXT="${3:-/usr/share/common-licenses/GPL-3}"
OUT="$WORK"
# the program reads texts by their extension
cp "$TEXT" "$OUT/text.txt"
run() { "$CLI" make "$OUT/text.txt" -o "$OUT/cloud.png" --set AmountBar=200 --seed 1 "${SETTINGS[@]}" >/dev/null; }
SETTINGS=()
run # the first run warms the file cache and creates the data folder
for kind in default filled; do
  [[ $kind == filled ]] && SETTINGS=(--set FontSizeBox=16 --set OptimCombo=2) && echo "filled (${SETTINGS[*]}):"
  walls=()
  cpus=()
  for ((i = 0; i < RUNS; i++)); do
    # (the shell's own timing: no timing program started around the run)
    { time run; } 2>"$OUT/time"
    read -r real user sys <"$OUT/time"
    wall=$(awk -v r="$real" 'BEGIN { printf "%d", r * 1000 }')
    cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%d", (u + s) * 1000 }')
    walls+=("$wall")
    cpus+=("$cpu")
    echo "run $((i + 1)): wall ${wall} ms, cpu ${cpu} ms"
  done
  [[ $kind == filled ]] && printf 'filled '
  echo "median of $RUNS runs: wall $(median "${walls[@]}") ms, cpu $(median "${cpus[@]}") ms, picture $(stat -c %s "$OUT/cloud.png") bytes"
done
