#!/usr/bin/env bash
# Installs every Debian package Verbolith needs to build, run, test, benchmark and fuzz.
# Idempotent: when everything is present it returns after one dpkg query.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake ninja-build pkg-config git
  # Qt 6 (core, gui, widgets, print support, network, svg) and its platform plugins
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins qt6-image-formats-plugins
  libqt6svg6 libgl-dev
  # codecs, parsers and crypto
  libssl-dev libpixman-1-dev libfreexl-dev libzip-dev libgif-dev libpng-dev libicu-dev libfontconfig-dev
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libavfilter-dev
  # tests, benchmarks, fuzzing
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  xvfb xauth poppler-utils ffmpeg python3 python3-openpyxl python3-xlwt
  desktop-file-utils appstream
  # the benches compare with them: Python's wordcloud, mawk
  python3-wordcloud mawk
  # reads the enhanced metafiles back in the tests (they skip without it)
  libreoffice-draw-nogui
  # the fonts of the program's Fonts folder
  fonts-dejavu-core fonts-liberation2 fonts-freefont-ttf fonts-comic-neue fonts-lobster
  fonts-dancingscript fonts-bebas-neue fonts-ebgaramond fonts-cantarell fonts-crosextra-carlito
  fonts-crosextra-caladea fonts-open-sans fonts-urw-base35 fonts-linuxlibertine fonts-sil-gentium
  fonts-hack fonts-inconsolata fonts-roboto-unhinted fonts-oldstandard fonts-lato
  # fallback glyphs for the characters the program's fonts lack: Chinese, Japanese, Korean
  fonts-wqy-microhei
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "setup: done"
