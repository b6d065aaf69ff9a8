#!/usr/bin/env bash
# Builds the analysis benchmark texts from the machine's own English texts: the licences in
# /usr/share/common-licenses, then the README, NEWS and changelog files under /usr/share/doc
# (the .gz ones unpacked) in name order, until the corpus reaches its size.
#   bench/make_corpus.sh OUT_DIR [megabytes]
# writes OUT_DIR/corpus.txt (real text only) and OUT_DIR/distinct.txt (the corpus followed by
# made-up words, so that the text holds at least 300,000 distinct words).
set -euo pipefail
OUT="${1:?usage: make_corpus.sh OUT_DIR [megabytes]}"
MB="${2:-16}"
LIMIT=$((MB * 1024 * 1024))
mkdir -p "$OUT"
CORPUS="$OUT/corpus.txt"
: >"$CORPUS"

add() {
  # only text files (grep -I skips binary ones)
  local file="$1" size
  if [[ "$file" == *.gz ]]; then
    gzip -dc -- "$file" 2>/dev/null | grep -aI '' >>"$CORPUS" || true
  elif grep -qI '' -- "$file" 2>/dev/null; then
    cat -- "$file" >>"$CORPUS"
  fi
  size=$(stat -c %s "$CORPUS")
  ((size < LIMIT))
}

full=false
for f in $(find /usr/share/common-licenses -type f | LC_ALL=C sort); do
  add "$f" || { full=true; break; }
done
if ! $full; then
  while IFS= read -r -d '' f; do
    add "$f" || { full=true; break; }
  done < <(find /usr/share/doc -type f \( -iname 'README*' -o -iname 'NEWS*' -o -iname 'changelog*' \) -print0 \
             | LC_ALL=C sort -z)
fi
if ! $full; then
  echo "make_corpus.sh: only $(stat -c %s "$CORPUS") bytes of text found (wanted $LIMIT)" >&2
fi

# The distinct-word text: the corpus, then made-up words that cannot be English ("qzx" and a
# letter count), 300,000 of them, eight to a line.
DISTINCT="$OUT/distinct.txt"
cp "$CORPUS" "$DISTINCT"
awk 'BEGIN {
  split("abcdefghijklmnopqrstuvwxyz", a, "")
  for (i = 0; i < 300000; i++) {
    w = "qzx"; n = i
    do { w = w a[n % 26 + 1]; n = int(n / 26) } while (n > 0)
    printf "%s%s", w, (i % 8 == 7) ? "\n" : " "
  }
  print ""
}' >>"$DISTINCT"
echo "corpus: $(stat -c %s "$CORPUS") bytes, $(wc -l <"$CORPUS") lines -> $CORPUS"
echo "distinct: $(stat -c %s "$DISTINCT") bytes -> $DISTINCT"
