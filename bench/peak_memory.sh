#!/usr/bin/env bash
# Peak resident memory of a whole run on the largest paper (2A0) at "Excellent (slow)".
#   bench/peak_memory.sh [build dir]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
OUT="$(mktemp -d)"
/usr/bin/env time -f "peak resident memory: %M KiB, wall %e s" \
  "$BUILD/src/cli/verbolith-cli" make "$ROOT/data/samples/sample.txt" -o "$OUT/2a0.png" \
  --set CanvasSizeBar=8 --set QualityCombo=5 --set FontSizeBar=20 --set AmountBar=250 --seed 1 --log
rm -rf "$OUT"
