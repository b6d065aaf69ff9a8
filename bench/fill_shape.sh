#!/usr/bin/env bash
# "Fill the shape" next to Python's wordcloud on the same words and canvas: for the rectangle
# (no mask), the ellipse and the heart, 200 and 1000 words, A4 and A1, the ink's box as a share
# of the shape's box (width x height), the share of the shape the ink covers, and the time of
# Verbolith's run next to a default run ("Word area only") of the same words.
#   bench/fill_shape.sh [build dir] [runs] [text]
# The words are the text's top words without the English stop words (the run's own list, fed to
# wordcloud with their counts, every one of them kept). wordcloud comes from its Debian package,
# unpacked into a folder of the bench's own: installing it would also bring matplotlib's fonts
# into the machine's font list.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh" "$@"
RUNS="${2:-3}"
TEXT="${3:-/usr/share/common-licenses/GPL-3}"
PY=/usr/bin/python3
export HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/.local/share"
mkdir -p "$HOME"
cp "$TEXT" "$WORK/text.txt"

# wordcloud: the package unpacked, and a stand-in for the matplotlib it imports (only its colour
# maps would need it; the bench draws every word black)
WC="${WORDCLOUD_DIR:-$ROOT/build/wordcloud}"
if ! PYTHONPATH="$WC/usr/lib/python3/dist-packages:$WC/stub" "$PY" -c 'import wordcloud' 2>/dev/null; then
  mkdir -p "$WC/stub/matplotlib"
  (cd "$WORK" && apt-get download python3-wordcloud >/dev/null && dpkg -x python3-wordcloud_*.deb "$WC")
  echo "colormaps = {}" >"$WC/stub/matplotlib/__init__.py"
  echo "def get_cmap(name): raise ValueError(name)" >"$WC/stub/matplotlib/cm.py"
fi
export PYTHONPATH="$WC/usr/lib/python3/dist-packages:$WC/stub:$ROOT/bench"
STOP="$ROOT/data/stopwords/en.txt"
FONT=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf

# the amount that leaves N words once the stop words are taken out
amount_for() {
  "$CLI" analyse "$WORK/text.txt" --set CBExclude=0 --words 100000 | "$PY" -c '
import sys
stop = {w.strip().lower() for w in open(sys.argv[1], encoding="utf-8") if w.strip()}
n, kept, k = int(sys.argv[2]), 0, 0
for k, line in enumerate(sys.stdin, 1):
    kept += line.rstrip("\n").split("\t", 1)[1].lower() not in stop
    if kept == n:
        break
print(k)' "$STOP" "$1"
}

wall() { # runs the command RUNS times, prints the median wall time in ms
  local times=()
  for ((i = 0; i < RUNS; i++)); do
    { time "$@" >/dev/null; } 2>"$WORK/time"
    times+=("$(awk '{ printf "%d", $1 * 1000 }' "$WORK/time")")
  done
  median "${times[@]}"
}

"$CLI" make "$WORK/text.txt" -o "$WORK/warm.png" >/dev/null # the data folder, the file cache
printf '%-8s %-5s %5s  %-28s %-28s %9s %9s %6s %9s\n' shape paper words "Fill the shape: box, cover" \
  "wordcloud: box, cover" "fill ms" "default" ratio "wc ms"
for paper in 3 6; do
  name=$([[ $paper == 3 ]] && echo A4 || echo A1)
  for words in 200 1000; do
    amount=$(amount_for "$words")
    for shape in rectangle ellipse heart; do
      mask=()
      maskfile=""
      case $shape in
        ellipse) mask=(--mask Ellipse) maskfile="$ROOT/data/masks/m_Ellipse.jpg" ;;
        heart) mask=(--mask Heart) maskfile="$ROOT/data/masks/m_Heart.jpg" ;;
      esac
      common=(make "$WORK/text.txt" --exclusions "$STOP" --set CBExclude=1 --set AmountBar="$amount"
              --set CanvasSizeBar="$paper" --set SWNoCols=1 --seed 1 "${mask[@]}")
      "$CLI" "${common[@]}" -o "$WORK/fill.png" --set OptimCombo=3 >/dev/null
      fill_ms=$(wall "$CLI" "${common[@]}" -o "$WORK/fill.png" --set OptimCombo=3)
      default_ms=$(wall "$CLI" "${common[@]}" -o "$WORK/default.png" --set OptimCombo=1)
      "$CLI" analyse "$WORK/text.txt" --exclusions "$STOP" --set CBExclude=1 --set AmountBar="$amount" >"$WORK/words.tsv"
      n=$(wc -l <"$WORK/words.tsv")
      size=$("$PY" -c 'from PIL import Image; import sys; print(*Image.open(sys.argv[1]).size)' "$WORK/fill.png")
      # shellcheck disable=SC2086
      wc_s=$("$PY" "$ROOT/bench/fill_wordcloud.py" "$WORK/words.tsv" $size "$WORK/wc.png" "${maskfile:-}" "$FONT" 2>/dev/null | tail -1)
      read -r fw fh fc < <("$PY" -c 'import sys, fill_measure as m; r = m.measure(sys.argv[1], sys.argv[2] or None); print("%.1f %.1f %.1f" % (100 * r["box_w"], 100 * r["box_h"], 100 * r["coverage"]))' "$WORK/fill.png" "$maskfile")
      read -r ww wh wcv < <("$PY" -c 'import sys, fill_measure as m; r = m.measure(sys.argv[1], sys.argv[2] or None); print("%.1f %.1f %.1f" % (100 * r["box_w"], 100 * r["box_h"], 100 * r["coverage"]))' "$WORK/wc.png" "$maskfile")
      ratio=$(awk -v a="$fill_ms" -v b="$default_ms" 'BEGIN { printf "%.2f", a / b }')
      printf '%-8s %-5s %5d  %-28s %-28s %9d %9d %6s %9d\n' "$shape" "$name" "$n" "${fw}% x ${fh}%, ${fc}%" \
        "${ww}% x ${wh}%, ${wcv}%" "$fill_ms" "$default_ms" "$ratio" "$(awk -v s="$wc_s" 'BEGIN { printf "%d", s * 1000 }')"
    done
  done
done
