#!/usr/bin/env bash
# Recording the default project's animation (5 s at 30 fps, 1600 x 900) of 250 words of a real
# text with each codec, as a whole run of the command line: wall time against the video's own
# length (177 frames, 5.9 s), and the peak resident memory.
#   bench/video_record.sh [build dir]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
cat /usr/share/common-licenses/* > "$OUT/licences.txt"
for ext in mp4 avi mov flv; do
  /usr/bin/env time -f "$ext: wall %e s, peak resident memory %M KiB" \
    "$BUILD/src/cli/verbolith-cli" video "$OUT/licences.txt" -o "$OUT/animation.$ext" \
    --set AmountBar=250 --set FontSizeBar=30 --effect 1 --seed 1 > /dev/null
  frames=$(ffprobe -v error -count_frames -show_entries stream=nb_read_frames -of csv=p=0 "$OUT/animation.$ext")
  echo "   $frames frames, $(stat -c %s "$OUT/animation.$ext") bytes"
done
