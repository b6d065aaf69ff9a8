# What the speed scripts share; sourced as `source "$(dirname "${BASH_SOURCE[0]}")/common.sh" "$@"`.
# ROOT: the source tree. BUILD: the build folder (the script's first argument, default build/).
# CLI: the command line measured (VERBOLITH_CLI: another build's, to compare two builds).
# WORK: a folder of the script's own, removed at its end. median: of its arguments.
# TIMEFORMAT: `{ time cmd; } 2>file` writes "wall user system" in seconds, timed by the shell
# itself (a timing program started around a short run would add its own start to the figure).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
CLI="${VERBOLITH_CLI:-$BUILD/src/cli/verbolith-cli}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
TIMEFORMAT='%3R %3U %3S'
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
