#!/usr/bin/env bash
# Recording the default project's animation (5 s at 30 fps) of 250 words of a real text with each
# codec, as a whole run of the command line, at 1600 x 900 and at 2560 x 1440: wall time against
# the video's own length (177 frames, 5.9 s), and the peak resident memory against its bound
# (400 MB at 1600 x 900, 800 MB at 2560 x 1440). Then H.264 against a plain ffmpeg on the same
# frames (the 1600 x 900 animation's, read back from its ProRes recording), the two in turn:
# the median of the pairs' ratios of wall time (verbolith / ffmpeg; within 1.3).
#   bench/video_record.sh [build dir] [pairs]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
PAIRS="${2:-5}"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
cat /usr/share/common-licenses/* > "$OUT/licences.txt"
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
record() { # size, bound in MB, name, output file, more options
  local size="$1" bound="$2" name="$3" file="$4"
  shift 4
  /usr/bin/env time -f "%e %M" -o "$OUT/time" "$BUILD/src/cli/verbolith-cli" video "$OUT/licences.txt" -o "$file" \
    --set AmountBar=250 --set FontSizeBar=30 --effect 1 --seed 1 "$@" > /dev/null
  read -r wall peak <"$OUT/time"
  frames=$(ffprobe -v error -count_frames -show_entries stream=nb_read_frames -of csv=p=0 "$file")
  echo "$size $name: wall $wall s, peak $((peak / 1024)) MB (<= $bound MB)," \
    "$([[ $((peak / 1024)) -le $bound ]] && echo within || echo OVER), $frames frames, $(stat -c %s "$file") bytes"
}
for run in "1600x900 400" "2560x1440 800"; do
  read -r size bound <<<"$run"
  sizeOptions=()
  [[ $size == 2560x1440 ]] && sizeOptions=(--set VideoTypeCombo=3 --set VideoSizesCombo=4)
  for ext in mp4 avi mov flv webm gif; do
    record "$size" "$bound" "$ext" "$OUT/animation-$size.$ext" "${sizeOptions[@]}"
  done
  record "$size" "$bound" "web mp4" "$OUT/web-$size.mp4" --codec web "${sizeOptions[@]}"
done

# the same frames for both encoders
ffmpeg -v error -y -i "$OUT/animation-1600x900.mov" -pix_fmt bgr24 -f rawvideo "$OUT/frames.raw"
frames=$(($(stat -c %s "$OUT/frames.raw") / (1600 * 900 * 3)))
rm -f "$OUT"/animation-* "$OUT"/web-*
wall_ms() {
  local t0 t1
  t0=$(date +%s%N)
  "$@" >/dev/null 2>&1
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000000))
}
ours=()
theirs=()
ratios=()
for ((i = 0; i < PAIRS; i++)); do
  ours+=("$(wall_ms "$BUILD/bench/verbolith_video_encode_bench" "$frames" libx264rgb 1600x900 "$OUT/frames.raw")")
  theirs+=("$(wall_ms ffmpeg -v error -y -f rawvideo -pix_fmt bgr24 -s 1600x900 -r 30 -i "$OUT/frames.raw" \
    -c:v libx264rgb -preset veryfast "$OUT/ffmpeg.mp4")")
  ratios+=("$(awk -v a="${ours[-1]}" -v b="${theirs[-1]}" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 1) }')")
done
echo "mp4 encoding of $frames frames: verbolith $(median "${ours[@]}") ms, plain ffmpeg $(median "${theirs[@]}") ms," \
  "ratios ${ratios[*]}: median $(median "${ratios[@]}") (<= 1.3)"
