#!/usr/bin/env bash
# Speed of `verbolith-cli analyse` as a whole process: on a real English corpus built from the
# machine's own texts (bench/make_corpus.sh), on that corpus with 300,000 made-up distinct
# words added, and the start-up on a two-line text. Prints each run's wall and CPU (user +
# system) time, the medians, and the medians as MB/s.
#   bench/analysis_speed.sh [build dir] [runs] [corpus megabytes]
# VERBOLITH_CLI: another build's verbolith-cli to measure instead (to compare two builds).
# VERBOLITH_CORPUS_DIR: where the texts are kept between calls (default: a folder in /tmp).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh" "$@"
RUNS="${2:-5}"
MB="${3:-16}"
TEXTS="${VERBOLITH_CORPUS_DIR:-${TMPDIR:-/tmp}/verbolith-corpus-$MB}"
if [[ ! -s "$TEXTS/corpus.txt" || ! -s "$TEXTS/distinct.txt" ]]; then
  "$ROOT/bench/make_corpus.sh" "$TEXTS" "$MB"
fi
printf 'A short text of two lines\nfor the start of the program\n' >"$WORK/two.txt"

# measure NAME FILE: runs `analyse FILE` RUNS times after one warm-up run
measure() {
  local name="$1" file="$2" walls=() cpus=() t0 t1 user sys wall cpu bytes
  bytes=$(stat -c %s "$file")
  "$CLI" analyse "$file" >/dev/null # warms the file cache and the data folder
  for ((i = 0; i < RUNS; i++)); do
    # (the shell's own timing: no timing program started around the run, which would add its
    # own start to a short run's figure)
    { time "$CLI" analyse "$file" >/dev/null; } 2>"$WORK/time"
    read -r real user sys <"$WORK/time"
    wall=$(awk -v r="$real" 'BEGIN { printf "%d", r * 1000 }')
    cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%d", (u + s) * 1000 }')
    walls+=("$wall")
    cpus+=("$cpu")
  done
  wall=$(median "${walls[@]}")
  cpu=$(median "${cpus[@]}")
  awk -v n="$name" -v b="$bytes" -v w="$wall" -v c="$cpu" -v ws="${walls[*]}" -v cs="${cpus[*]}" 'BEGIN {
    printf "%-9s %6.1f MB  wall %5d ms (%.1f MB/s)  cpu %5d ms (%.1f MB/s)   runs wall: %s  cpu: %s\n",
      n, b / 1e6, w, b / 1e6 / (w > 0 ? w / 1000 : 1), c, b / 1e6 / (c > 0 ? c / 1000 : 1), ws, cs }'
}

echo "$CLI, medians of $RUNS runs"
measure start-up "$WORK/two.txt"
measure corpus "$TEXTS/corpus.txt"
measure distinct "$TEXTS/distinct.txt"
