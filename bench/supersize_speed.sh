#!/usr/bin/env bash
# Speed and peak memory of `verbolith-cli supersize` on a generated English text of SIZE_MB
# (default 1024 MB): the lines of the licences and package documents of /usr/share, shuffled
# anew for each piece, with made-up words that each piece has of its own (about half a million
# distinct words in all). Then the same on one line of 200 MB (the text's line breaks made
# blanks). Prints the wall time, the speed, the processor time (user + system; the run counts
# on up to four threads, so on an idle machine the wall time is a fraction of it plus the reading)
# and the peak resident memory (/usr/bin/time -v) of each run and the number of distinct words.
# Then mawk against the first 200 MB, and all-distinct tokens of 100 MB and 300 MB (the memory
# goal: at most 600 MB, and flat).
# Other work on the machine slows the wall time down: look at the load (uptime) too.
#   bench/supersize_speed.sh [build dir] [SIZE_MB]
source "$(dirname "${BASH_SOURCE[0]}")/common.sh" "$@"
SIZE_MB="${2:-1024}"
export HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/.local/share"
mkdir -p "$HOME"

echo "generating ${SIZE_MB} MB of text in $WORK ..."
python3 - "$WORK/big.txt" "$SIZE_MB" <<'EOF'
import glob, gzip, os, random, sys
out, size_mb = sys.argv[1], int(sys.argv[2])
lines = []
files = glob.glob('/usr/share/common-licenses/*') + glob.glob('/usr/share/doc/*/copyright')
files += glob.glob('/usr/share/doc/*/README*') + glob.glob('/usr/share/doc/*/changelog.Debian.gz')[:300]
for name in files:
    try:
        if os.path.isdir(name):
            continue
        opener = gzip.open if name.endswith('.gz') else open
        with opener(name, 'rb') as f:
            lines += [l.rstrip(b'\r\n') for l in f.read().splitlines() if l.strip()]
    except OSError:
        pass
rng = random.Random(7)
syllables = [b'ka', b'lo', b'mer', b'tin', b'sa', b'vor', b'el', b'quin', b'dra', b'pe', b'ust', b'ral']
target = size_mb * 1024 * 1024
written = 0
piece = 0
with open(out, 'wb') as f:
    while written < target:
        rng.shuffle(lines)
        # made-up words of this piece: 8,000 of them, each a few times
        made = [b''.join(rng.choice(syllables) for _ in range(3)) + b'%d' % (piece * 8000 + j) for j in range(8000)]
        extra = [b' '.join(rng.choice(made) for _ in range(12)) for _ in range(2000)]
        block = b'\n'.join(lines + extra) + b'\n'
        block = block[:max(0, target - written)]
        f.write(block)
        written += len(block)
        piece += 1
print('%d lines of real text, %d pieces' % (len(lines), piece))
EOF
BYTES=$(stat -c %s "$WORK/big.txt")

run() { # name file
  local name="$1" file="$2"
  /usr/bin/time -v -o "$WORK/time" "$CLI" supersize "$file" >"$WORK/out"
  local wall rss cpu
  wall=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s }' "$WORK/time")
  rss=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$WORK/time")
  cpu=$(awk -F': ' '/User time|System time/ { s += $2 } END { print s }' "$WORK/time")
  local bytes
  bytes=$(stat -c %s "$file")
  awk -v n="$name" -v b="$bytes" -v w="$wall" -v c="$cpu" -v r="$rss" -v u="$(cat "$WORK/out")" -v f="$(stat -c %s "${file%.*}_Freq.txt")" \
    'BEGIN { printf "%s: %.0f MB in %.2f s = %.0f MB/s (cpu %.2f s), peak memory %.0f MB, %d distinct words (frequency file %.1f MB)\n", n, b / 1048576, w, b / 1048576 / w, c, r / 1024, u, f / 1048576 }'
}

cat "$WORK/big.txt" >/dev/null # in the file cache, as a file just written is
uptime
run "text" "$WORK/big.txt"

head -c $((200 * 1024 * 1024)) "$WORK/big.txt" >"$WORK/text200.txt"
rm -f "$WORK/big.txt" "$WORK/big_Freq.txt"
# mawk counting the words of the same 200 MB: with farm-bench the median of paired runs (the
# machine's drift cancels out pair by pair), else one run of each
echo '{ for (i = 1; i <= NF; i++) n[tolower($i)]++ } END { for (w in n) print n[w], w }' >"$WORK/count.awk"
if command -v farm-bench >/dev/null; then
  farm-bench -n 5 --timeout 600 --vs "mawk -f $WORK/count.awk $WORK/text200.txt" -- "$CLI" supersize "$WORK/text200.txt" >"$WORK/farm" 2>&1 || true
  awk '/^A wall s/ { a = $4 } /^B wall s/ { b = $4 } /^A\/B wall/ { r = $3 }
    END { if (r == "") print "200 MB of text against mawk: not measured (farm-bench failed)";
          else printf "200 MB of text against mawk: supersize %.0f ms, mawk %.0f ms, mawk/supersize %.2fx (>= 6; medians of 5 paired runs)\n", a * 1000, b * 1000, 1 / r }' "$WORK/farm"
else
  t0=$(date +%s%N)
  "$CLI" supersize "$WORK/text200.txt" >/dev/null
  t1=$(date +%s%N)
  mawk -f "$WORK/count.awk" "$WORK/text200.txt" >/dev/null
  t2=$(date +%s%N)
  awk -v a=$(((t1 - t0) / 1000000)) -v b=$(((t2 - t1) / 1000000)) \
    'BEGIN { printf "200 MB of text against mawk: supersize %d ms, mawk %d ms, mawk/supersize %.2fx (>= 6)\n", a, b, b / (a > 0 ? a : 1) }'
fi
tr '\n' ' ' <"$WORK/text200.txt" >"$WORK/line.txt"
rm -f "$WORK/text200.txt" "$WORK/text200_Freq.txt"
run "one line" "$WORK/line.txt"
rm -f "$WORK/line.txt" "$WORK/line_Freq.txt"

# tokens that are all distinct (as in log files and lists of identifiers): 100 MB, then 300 MB,
# whose peak memory stays that of 100 MB (beyond the memory budget the words go to runs in the
# temporary folder)
distinct() { # megabytes file
  awk -v mb="$1" 'BEGIN { srand(3); for (i = 0; n < mb * 1048576; i++) { w = sprintf("id%x%c%c", i, 97 + int(rand() * 26), 97 + int(rand() * 26)); printf "%s%s", w, (i % 10 == 9) ? "\n" : " "; n += length(w) + 1 } }' >"$2"
}
distinct 100 "$WORK/distinct.txt"
run "all distinct (<= 600 MB)" "$WORK/distinct.txt"
rm -f "$WORK/distinct.txt" "$WORK/distinct_Freq.txt"
distinct 300 "$WORK/distinct3.txt"
run "all distinct 300 MB (flat: as 100 MB)" "$WORK/distinct3.txt"
