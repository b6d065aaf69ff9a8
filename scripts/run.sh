#!/usr/bin/env bash
# Sets up the machine, builds Verbolith and starts the program. Without a display it says how
# to start it under Xvfb and makes a first word cloud of the bundled sample on the command line.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/setup.sh"
bash "$ROOT/scripts/build.sh"
BUILD="${VERBOLITH_BUILD_DIR:-$ROOT/build}"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$BUILD/src/app/verbolith" "$@"
fi
echo "No display: start the window with"
echo "    xvfb-run -a -s '-screen 0 1400x950x24' $BUILD/src/app/verbolith"
echo "(or from a desktop session: $BUILD/src/app/verbolith). Meanwhile, the command-line tool:"
"$BUILD/src/cli/verbolith-cli" make "$ROOT/data/samples/sample.txt" -o "$BUILD/sample-lexait.png" \
  --set CanvasSizeBar=3 --set AmountBar=150 --log
echo "Lexait written to $BUILD/sample-lexait.png"
"$BUILD/src/cli/verbolith-cli" analyse "$ROOT/data/samples/sample.txt" --set AmountBar=30
