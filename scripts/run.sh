#!/usr/bin/env bash
# Sets up the machine, builds Verbolith and makes a first word list from the bundled sample.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/setup.sh"
bash "$ROOT/scripts/build.sh"
BUILD="${VERBOLITH_BUILD_DIR:-$ROOT/build}"
"$BUILD/src/cli/verbolith-cli" make "$ROOT/data/samples/sample.txt" -o "$BUILD/sample-lexait.png" \
  --set CanvasSizeBar=3 --set AmountBar=150 --log "$@"
echo "Lexait written to $BUILD/sample-lexait.png"
"$BUILD/src/cli/verbolith-cli" analyse "$ROOT/data/samples/sample.txt" --set AmountBar=30
