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

# versus_mawk NAME FILE: `analyse FILE` and mawk counting the same file's words, in turn, RUNS
# pairs; the median of the pairs' ratios (mawk's wall time / verbolith's: above 1, verbolith is
# faster) and verbolith's peak memory per byte of text.
versus_mawk() {
  local name="$1" file="$2" ratios=() ours=() theirs=() peak=0 t0 t1 a b
  for ((i = 0; i < RUNS; i++)); do
    t0=$(date +%s%N)
    /usr/bin/env time -f "%M" -o "$WORK/peak" "$CLI" analyse "$file" >/dev/null
    t1=$(date +%s%N)
    a=$(((t1 - t0) / 1000000))
    peak=$(cat "$WORK/peak")
    t0=$(date +%s%N)
    mawk '{ for (i = 1; i <= NF; i++) n[tolower($i)]++ } END { for (w in n) print n[w], w }' "$file" >/dev/null
    t1=$(date +%s%N)
    b=$(((t1 - t0) / 1000000))
    ours+=("$a")
    theirs+=("$b")
    ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", b / (a > 0 ? a : 1) }')")
  done
  awk -v n="$name" -v b="$(stat -c %s "$file")" -v a="$(median "${ours[@]}")" -v m="$(median "${theirs[@]}")" \
    -v r="$(median "${ratios[@]}")" -v rs="${ratios[*]}" -v p="$peak" 'BEGIN {
    printf "%s against mawk: %.1f MB, verbolith %d ms, mawk %d ms, mawk/verbolith %s: median %.2fx (>= 2); peak %.0f MB = %.2f bytes per byte (<= 3)\n",
      n, b / 1e6, a, m, rs, r, p / 1024, p * 1024 / b }'
}
versus_mawk corpus "$TEXTS/corpus.txt"
if [[ ! -s "$TEXTS/text100.txt" ]]; then # about 100 MB: the corpus again and again
  while (($(stat -c %s "$TEXTS/text100.txt" 2>/dev/null || echo 0) < 100000000)); do
    cat "$TEXTS/corpus.txt" >>"$TEXTS/text100.txt"
  done
fi
versus_mawk "100 MB" "$TEXTS/text100.txt"
