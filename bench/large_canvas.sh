#!/usr/bin/env bash
# The whole `make` process on the largest paper (2A0, 9930 x 7024) at "Excellent (slow)":
# 250 and 1000 words of a real text, PNG out, seed 1, then 250 words at "Best". Prints each
# run's wall time, CPU time (user + system) and peak resident memory, then the medians per
# amount. Last, once, "Override 'amount'" at its end (97,700 words, most of which fit nowhere),
# ended after 60 s.
#   bench/large_canvas.sh [build dir] [runs] [text]
source "$(dirname "${BASH_SOURCE[0]}")/common.sh" "$@"
RUNS="${2:-5}"
TEXT="${3:-/usr/share/common-licenses/GPL-3}"
OUT="$WORK"
cp "$TEXT" "$OUT/text.txt" # the program reads texts by their extension
make_cloud() {
  "$CLI" make "$OUT/text.txt" -o "$OUT/cloud.png" --set CanvasSizeBar=8 --set QualityCombo=5 \
    --set AmountBar="$1" --seed 1 >/dev/null
}
make_cloud 250 # warms the file cache and creates the data folder
for run in "250 5 Excellent" "1000 5 Excellent" "250 4 Best"; do
  read -r amount quality name <<<"$run"
  walls=()
  cpus=()
  peaks=()
  for ((i = 0; i < RUNS; i++)); do
    t0=$(date +%s%N)
    /usr/bin/env time -f "%U %S %M" -o "$OUT/time" "$CLI" make "$OUT/text.txt" -o "$OUT/cloud.png" \
      --set CanvasSizeBar=8 --set QualityCombo="$quality" --set AmountBar="$amount" --seed 1 >/dev/null
    t1=$(date +%s%N)
    read -r user sys peak <"$OUT/time"
    walls+=($(((t1 - t0) / 1000000)))
    cpus+=("$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%d", (u + s) * 1000 }')")
    peaks+=($((peak / 1024)))
    echo "$name, $amount words, run $((i + 1)): wall ${walls[-1]} ms, cpu ${cpus[-1]} ms, peak ${peaks[-1]} MiB"
  done
  echo "$name, $amount words, median of $RUNS runs: wall $(median "${walls[@]}") ms, cpu $(median "${cpus[@]}") ms," \
    "peak $(median "${peaks[@]}") MiB, picture $(stat -c %s "$OUT/cloud.png") bytes"
done
t0=$(date +%s%N)
status=0
timeout 60 "$CLI" make "$OUT/text.txt" -o "$OUT/cloud.png" --set CanvasSizeBar=8 --set QualityCombo=5 \
  --set SWOverride=1 --set AmountBar=97700 --seed 1 >/dev/null 2>&1 || status=$?
t1=$(date +%s%N)
if ((status == 124)); then
  echo "Excellent, 97700 words (Override 'amount'): not finished after 60 s (<= 30 s)"
else
  echo "Excellent, 97700 words (Override 'amount'): wall $(((t1 - t0) / 1000000)) ms (<= 30 s), exit $status"
fi
