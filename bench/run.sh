#!/usr/bin/env bash
# The speed goals of the program on real inputs, one after the other, each as its own script or
# benchmark prints it, then a summary of the figures against their goals. Run it on an idle
# machine (other work on the cores slows every wall time down; the load is printed first).
#
#   bench/run.sh [build dir] [quick]
#
# quick: fewer runs, and the supersize file of 256 MB instead of 1 GB. The summary gives each
# goal with its figure and, where the goal is a ratio, the ratio (goal in brackets).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
QUICK="${2:-}"
RUNS=7
SUPER_MB=1024
if [[ "$QUICK" == quick ]]; then
  RUNS=3
  SUPER_MB=256
fi
LOG="$(mktemp -d)"
trap 'rm -rf "$LOG"' EXIT

echo "load: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
section() { printf '\n== %s\n' "$1"; }

section "analysis and start-up (bench/analysis_speed.sh)"
bash "$ROOT/bench/analysis_speed.sh" "$BUILD" "$RUNS" | tee "$LOG/analysis"
section "make of 200 words on A4 (bench/make_speed.sh)"
bash "$ROOT/bench/make_speed.sh" "$BUILD" $((RUNS + 4)) | tee "$LOG/make"
section "2A0 at Excellent (bench/large_canvas.sh)"
bash "$ROOT/bench/large_canvas.sh" "$BUILD" "$(((RUNS + 1) / 2))" | tee "$LOG/large"
section "the window during a run (verbolith_window_responsiveness)"
"$BUILD/bench/verbolith_window_responsiveness" | tee "$LOG/window"
section "supersize of $SUPER_MB MB (bench/supersize_speed.sh)"
bash "$ROOT/bench/supersize_speed.sh" "$BUILD" "$SUPER_MB" | tee "$LOG/super"
section "a filled canvas against Python's wordcloud (bench/filled_canvas.sh)"
bash "$ROOT/bench/filled_canvas.sh" "$BUILD" "$(((RUNS + 1) / 2))" | tee "$LOG/filled"
section "recording videos (bench/video_record.sh)"
bash "$ROOT/bench/video_record.sh" "$BUILD" "$(((RUNS + 1) / 2))" | tee "$LOG/video"
section "placement, cold and warm (verbolith_placement_bench)"
"$BUILD/bench/verbolith_placement_bench" --benchmark_filter='^(Cold/|A4Best200/|A2Words250/)' 2>/dev/null | tee "$LOG/placement"

section "summary (goal in brackets)"
# the line of a log that starts with PATTERN (an extended expression), else "not measured"
pick() { grep -m1 -E "$2" "$LOG/$1" || echo "not measured"; }
ms() { # the first "NNN ms" of the first line of the log matching the pattern
  grep -m1 -E "$2" "$LOG/$1" | grep -oE '[0-9.]+ ms' | head -1 || true
}
printf '%-50s %s\n' \
  "analysis, real corpus, MB/s (>= 30)" "$(grep -m1 -E '^corpus +[0-9.]+ MB' "$LOG/analysis" | sed -E 's/.*wall +[0-9]+ ms \(([0-9.]+) MB\/s\).*/\1/')" \
  "analysis, 300,000 distinct words, MB/s (>= 15)" "$(grep -m1 -E '^distinct +[0-9.]+ MB' "$LOG/analysis" | sed -E 's/.*wall +[0-9]+ ms \(([0-9.]+) MB\/s\).*/\1/')" \
  "start-up of analyse, ms (<= 60)" "$(grep -m1 -E '^start-up +[0-9.]+ MB' "$LOG/analysis" | sed -E 's/.*wall +([0-9]+) ms.*/\1/')" \
  "make 200 words A4, ms (<= 150)" "$(grep -m1 '^median' "$LOG/make" | sed -E 's/.*wall ([0-9]+) ms.*/\1/')" \
  "make 200 words A4 filled, ms" "$(grep -m1 '^filled median' "$LOG/make" | sed -E 's/.*wall ([0-9]+) ms.*/\1/')" \
  "window: longest gap between events (<= 50 ms)" "$(grep -m1 -iE 'longest' "$LOG/window" || true)"
echo
echo "1. filled canvas against wordcloud (A4 >= 20x, A2 >= 25x); a pass against a bitmask probe (<= 3x)"
grep -E '^filled ' "$LOG/filled" | sed 's/^/   /' || echo "   not measured"
echo "   placement pass against a bitmask probe: not measured (no probe bench)"
echo "2. video: peak memory (1600x900 <= 400 MB, 2560x1440 <= 800 MB); mp4 against ffmpeg (<= 1.3)"
grep -E '^(1600x900|2560x1440) ' "$LOG/video" | sed -E 's/^([^:]*): wall ([0-9.]+ s), peak ([0-9]+ MB) \(<= ([0-9]+) MB\), ([A-Z a-z]+),.*/   \1: \3 of \4 MB, \5 (wall \2)/' || true
echo "   $(pick video '^mp4 encoding')"
echo "3. analysis against mawk (>= 2x), peak per byte of text (<= 3)"
grep -E 'against mawk' "$LOG/analysis" | sed -E 's/^/   /' || echo "   not measured"
echo "   the second analysis at Start skipped: not measured by a bench"
echo "4. supersize: all-distinct 100 MB (<= 600 MB); against mawk on 200 MB (>= 6x); speed (>= 150 MB/s)"
grep -E '^(text|one line|all distinct|200 MB)' "$LOG/super" | sed 's/^/   /' || echo "   not measured"
echo "5. 2A0, 250 words: Best (<= 0.6 s), Excellent (<= 1.0 s), both <= 400 MB; 1000 words"
grep -E 'median of' "$LOG/large" | sed -E 's/^/   /' || echo "   not measured"
echo "6. 97,700 words on 2A0 Excellent (<= 30 s)"
echo "   $(pick large '97700 words')"
echo "7. placement_bench: a cold single run beside the warm loop (ms)"
for name in A4Best200 A2Words250; do
  cold=$(grep -m1 -E "^Cold/$name/" "$LOG/placement" | awk '{ print $2 }')
  warm=$(grep -m1 -E "^$name/" "$LOG/placement" | awk '{ print $2 }')
  awk -v n="$name" -v c="$cold" -v w="$warm" 'BEGIN { if (c == "" || w == "") printf "   %s: not measured\n", n;
    else printf "   %s: cold %s ms, warm %s ms, cold/warm %.1fx\n", n, c, w, c / w }'
done
