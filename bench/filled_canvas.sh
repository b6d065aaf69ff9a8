#!/usr/bin/env bash
# A canvas filled as Python's wordcloud fills it ("Font size" 16 and "Force 100%"): A4 with 200
# words and A2 with 250 words of a real text, PNG out, seed 1, against wordcloud (Debian's
# python3-wordcloud, when installed) drawing the same words with the same counts on a canvas
# of the same size. The two run in turn, pair by pair; printed: each side's median wall time
# and the median of the pairs' ratios (wordcloud / verbolith).
#   bench/filled_canvas.sh [build dir] [runs] [text]
source "$(dirname "${BASH_SOURCE[0]}")/common.sh" "$@"
RUNS="${2:-5}"
TEXT="${3:-/usr/share/common-licenses/GPL-3}"
cp "$TEXT" "$WORK/text.txt" # the program reads texts by their extension
PYTHON=/usr/bin/python3 # Debian's, where python3-wordcloud installs
[[ -x "$PYTHON" ]] || PYTHON=python3
HAVE_WORDCLOUD=0
"$PYTHON" -c "import wordcloud" 2>/dev/null && HAVE_WORDCLOUD=1
wall_ms() { # the wall time of a command, in ms
  { time "$@" >/dev/null 2>&1; } 2>"$WORK/time"
  awk '{ printf "%d", $1 * 1000 }' "$WORK/time"
}
for run in "A4 3 200" "A2 5 250"; do
  read -r paper bar words <<<"$run"
  make_cloud() {
    "$CLI" make "$WORK/text.txt" -o "$WORK/cloud.png" --set CanvasSizeBar="$bar" --set AmountBar="$words" \
      --set FontSizeBox=16 --set OptimCombo=2 --seed 1 "$@"
  }
  size=$(make_cloud --log 2>&1 | sed -nE 's/.*Dimensions: ([0-9]+) x ([0-9]+).*/\1 \2/p' | tail -1)
  "$CLI" analyse "$WORK/text.txt" | head -n "$words" >"$WORK/words.tsv"
  cat >"$WORK/cloud_by_wordcloud.py" <<PY
import sys
from wordcloud import WordCloud
counts = {}
for line in open("$WORK/words.tsv", encoding="utf-8"):
    n, w = line.rstrip("\n").split("\t", 1)
    counts[w] = int(n)
w, h = map(int, "$size".split())
WordCloud(width=w, height=h, max_words=$words, random_state=1).generate_from_frequencies(counts).to_file("$WORK/wordcloud.png")
PY
  ours=()
  theirs=()
  ratios=()
  for ((i = 0; i < RUNS; i++)); do
    ours+=("$(wall_ms make_cloud)")
    if ((HAVE_WORDCLOUD)); then
      theirs+=("$(wall_ms "$PYTHON" "$WORK/cloud_by_wordcloud.py")")
      ratios+=("$(awk -v a="${theirs[-1]}" -v b="${ours[-1]}" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 1) }')")
    fi
  done
  line="filled $paper, $words words ($size): verbolith median wall $(median "${ours[@]}") ms"
  if ((HAVE_WORDCLOUD)); then
    line+=", wordcloud $(median "${theirs[@]}") ms, verbolith faster by ${ratios[*]}: median $(median "${ratios[@]}")x"
  else
    line+=" (python3-wordcloud is not installed: no comparison)"
  fi
  echo "$line"
done
