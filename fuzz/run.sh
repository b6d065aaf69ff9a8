#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer in
# their own build folder, then runs each target for a given time and prints how many inputs it ran.
#
#   fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]      (default 60 s, every target)
#   e.g. fuzz/run.sh 300 mask_picture project_loader
#
# Environment: FUZZ_BUILD_DIR (default build-fuzz), FUZZ_JOBS (ninja -j, default 2),
# FUZZ_WORK (the growing corpora and logs, default $FUZZ_BUILD_DIR/work).
#
# fuzz/<target>.options gives a target its own libFuzzer flags, in the usual form:
#   [libfuzzer]
#   max_len = 16384
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
WORK="${FUZZ_WORK:-$BUILD/work}"
SECONDS_EACH="${1:-60}"
shift || true

command -v clang++ >/dev/null || { echo "fuzz/run.sh needs clang (apt-get install clang)" >&2; exit 1; }

SAN="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-sanitize=vptr,function -fno-omit-frame-pointer"
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  LAUNCHER=()
  command -v ccache >/dev/null && LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERBOLITH_TESTS=OFF -DVERBOLITH_BENCH=OFF \
    -DVERBOLITH_FUZZ=ON -DVERBOLITH_WERROR=OFF "${LAUNCHER[@]}" \
    -DCMAKE_C_FLAGS="$SAN" -DCMAKE_CXX_FLAGS="$SAN" >/dev/null
fi

if [ "$#" -gt 0 ]; then
  TARGETS=("$@")
else
  TARGETS=()
  for f in "$ROOT"/fuzz/*_fuzz.cpp; do
    n="$(basename "$f" .cpp)"
    TARGETS+=("${n%_fuzz}")
  done
fi
ninja -C "$BUILD" -j "${FUZZ_JOBS:-2}" "${TARGETS[@]/%/_fuzz}"

export QT_QPA_PLATFORM=offscreen
# (five frames of each allocation's stack are kept: enough to place a leak, and the full
# stack of every allocation would cost more than many a parser; a 64 MB quarantine still
# holds the memory freed by many inputs, and the default 256 MB made the targets that
# allocate much per input touch fresh pages all the time)
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1:malloc_context_size=5:quarantine_size_mb=64}"
export LSAN_OPTIONS="suppressions=$ROOT/fuzz/leaks.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$WORK"
status=0
# exec/s is libFuzzer's own figure (wall clock); per CPU second is what an idle machine gives
# when other work shares the cores.
TIMER=()
[ -x /usr/bin/time ] && TIMER=(/usr/bin/time -f "%U %S" -o)
printf '%-18s %10s %9s %12s  %s\n' target executions "exec/s" "exec/CPU-s" result
for t in "${TARGETS[@]}"; do
  corpus="$WORK/$t"
  mkdir -p "$corpus" "$WORK/crashes"
  seeds=()
  [ -d "$ROOT/fuzz/corpus/$t" ] && seeds=("$ROOT/fuzz/corpus/$t")
  flags=()
  if [ -f "$ROOT/fuzz/$t.options" ]; then
    # the [libfuzzer] section's "name = value" lines as -name=value
    while IFS= read -r flag; do flags+=("$flag"); done < <(awk '
      /^[[:space:]]*\[/ { section = $0; gsub(/[][[:space:]]/, "", section); next }
      section == "libfuzzer" && /=/ {
        name = $0; sub(/=.*/, "", name); gsub(/[[:space:]]/, "", name)
        value = $0; sub(/^[^=]*=/, "", value); gsub(/^[[:space:]]+|[[:space:]]+$/, "", value)
        if (name != "") print "-" name "=" value
      }' "$ROOT/fuzz/$t.options")
  fi
  log="$WORK/$t.log"
  timing="$WORK/$t.time"
  rm -f "$timing"
  if "${TIMER[@]}" ${TIMER:+"$timing"} "$BUILD/fuzz/${t}_fuzz" -max_total_time="$SECONDS_EACH" -print_final_stats=1 -rss_limit_mb=4096 "${flags[@]}" \
       -artifact_prefix="$WORK/crashes/$t-" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    result=ok
  else
    result="FAILED (see $log)"
    status=1
  fi
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || echo 0)"
  rate="$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || echo 0)"
  cpu="-"
  if [ -s "$timing" ]; then
    cpu="$(tail -1 "$timing" | awk -v n="${runs:-0}" '{ s = $1 + $2; if (s > 0) printf "%d", n / s; else print "-" }')"
  fi
  printf '%-18s %10s %9s %12s  %s\n' "$t" "${runs:-0}" "${rate:-0}" "$cpu" "$result"
done
exit $status
