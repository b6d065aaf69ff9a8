#!/usr/bin/env bash
# Configures and builds Verbolith into build/ (Release with debug info, warnings as errors).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${VERBOLITH_BUILD_DIR:-$ROOT/build}"
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERBOLITH_WERROR=ON
fi
cmake --build "$BUILD" --parallel "$(nproc)"
