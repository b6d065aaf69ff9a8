#!/usr/bin/env bash
# Speed and peak memory of `verbolith-cli supersize` on a generated English text of SIZE_MB
# (default 1024 MB): the lines of the licences and package documents of /usr/share, shuffled
# anew for each piece, with made-up words that each piece has of its own (about half a million
# distinct words in all). Then the same on one line of 200 MB (the text's line breaks made
# blanks). Prints the wall time, the speed, the processor time (user + system; the run counts
# on two threads, so on an idle machine the wall time is about half of it plus the reading)
# and the peak resident memory (/usr/bin/time -v) of each run and the number of distinct words.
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
# mawk counting the words of the same 200 MB: the wall time of each, and mawk's / supersize's
t0=$(date +%s%N)
"$CLI" supersize "$WORK/text200.txt" >/dev/null
t1=$(date +%s%N)
mawk '{ for (i = 1; i <= NF; i++) n[tolower($i)]++ } END { for (w in n) print n[w], w }' "$WORK/text200.txt" >/dev/null
t2=$(date +%s%N)
awk -v a=$(((t1 - t0) / 1000000)) -v b=$(((t2 - t1) / 1000000)) \
  'BEGIN { printf "200 MB of text against mawk: supersize %d ms, mawk %d ms, mawk/supersize %.2fx (>= 6)\n", a, b, b / (a > 0 ? a : 1) }'
tr '\n' ' ' <"$WORK/text200.txt" >"$WORK/line.txt"
rm -f "$WORK/text200.txt" "$WORK/text200_Freq.txt"
run "one line" "$WORK/line.txt"
rm -f "$WORK/line.txt" "$WORK/line_Freq.txt"

# 100 MB of tokens that are all distinct (as in log files and lists of identifiers)
awk 'BEGIN { srand(3); for (i = 0; n < 100 * 1048576; i++) { w = sprintf("id%x%c%c", i, 97 + int(rand() * 26), 97 + int(rand() * 26)); printf "%s%s", w, (i % 10 == 9) ? "\n" : " "; n += length(w) + 1 } }' >"$WORK/distinct.txt"
run "all distinct (<= 600 MB)" "$WORK/distinct.txt"
