#!/usr/bin/env bash
# The speed goals of the program on real inputs, one after the other, each as its own script or
# benchmark prints it, then a summary of the figures against their goals. Run it on an idle
# machine (other work on the cores slows every wall time down; the load is printed first).
#
#   bench/run.sh [build dir] [quick]
#
# quick: fewer runs, and the supersize file of 256 MB instead of 1 GB (about 4 minutes instead
# of about 10).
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

section "summary (goal in brackets)"
printf '%-44s %s\n' \
  "analysis, real corpus, MB/s (>= 30)" "$(grep -m1 '^corpus' "$LOG/analysis" | sed -E 's/.*wall +[0-9]+ ms \(([0-9.]+) MB\/s\).*/\1/')" \
  "analysis, 300,000 distinct words, MB/s (>= 15)" "$(grep -m1 '^distinct' "$LOG/analysis" | sed -E 's/.*wall +[0-9]+ ms \(([0-9.]+) MB\/s\).*/\1/')" \
  "start-up of analyse, ms (<= 60)" "$(grep -m1 '^start-up' "$LOG/analysis" | sed -E 's/.*wall +([0-9]+) ms.*/\1/')" \
  "make 200 words A4, ms (<= 150)" "$(grep -m1 '^median' "$LOG/make" | sed -E 's/.*wall ([0-9]+) ms.*/\1/')" \
  "2A0: 250 and 1000 words (<= 3 s, 600 MB; 5 s)" "$(grep -E 'median of' "$LOG/large" | sed -E 's/ runs: wall ([0-9]+) ms, cpu [0-9]+ ms, peak ([0-9]+) MiB.*/: \1 ms, \2 MiB;/; s/, median of [0-9]+//' | tr '\n' ' ')" \
  "window: longest gap between events (<= 50 ms)" "$(grep -m1 -iE 'longest' "$LOG/window" || true)" \
  "supersize (>= 150 MB/s, < 300 MB + words)" "$(grep -m1 -E 'MB/s' "$LOG/super" || true)"
