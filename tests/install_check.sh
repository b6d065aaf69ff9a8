#!/usr/bin/env bash
# Installs the build into a throw-away prefix, checks the files a desktop reads, and makes a
# picture with the installed command line (which must find its data beside itself).
set -euo pipefail
build=$1
prefix=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$prefix" "$home"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/verbolith bin/verbolith-cli share/verbolith/projects/Default.mpr share/verbolith/languages/English.lan \
         share/verbolith/masks/m_Heart.jpg share/verbolith/stopwords/en.txt "share/verbolith/manual/Verbolith Pro Manual.pdf" \
         share/applications/org.verbolith.Verbolith.desktop \
         share/icons/hicolor/scalable/apps/org.verbolith.Verbolith.svg \
         share/metainfo/org.verbolith.Verbolith.metainfo.xml share/man/man1/verbolith.1 share/man/man1/verbolith-cli.1 \
         share/bash-completion/completions/verbolith-cli; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
# the command line's video encoder, loaded by the commands that record
[ -n "$(find "$prefix" -name libverbolith-ffmpeg.so)" ] || { echo "not installed: libverbolith-ffmpeg.so"; exit 1; }
[ -n "$(find "$prefix" -name libverbolith-web.so)" ] || { echo "not installed: libverbolith-web.so"; exit 1; }
[ -n "$(find "$prefix" -name libverbolith-sheets.so)" ] || { echo "not installed: libverbolith-sheets.so"; exit 1; }
[ -n "$(find "$prefix" -name libverbolith-crypto.so)" ] || { echo "not installed: libverbolith-crypto.so"; exit 1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/org.verbolith.Verbolith.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/org.verbolith.Verbolith.metainfo.xml"
fi
# The installed program reads the installed data: a copy of the tree elsewhere works too.
cp -r "$prefix" "$prefix.moved"
trap 'rm -rf "$prefix" "$prefix.moved" "$home"' EXIT
# a mask only this copy has
cp "$prefix.moved/share/verbolith/masks/m_Heart.jpg" "$prefix.moved/share/verbolith/masks/m_OnlyInstalled.jpg"
HOME=$home XDG_DATA_HOME=$home/data QT_QPA_PLATFORM=offscreen \
  "$prefix.moved/bin/verbolith-cli" make "$prefix.moved/share/verbolith/samples/sample.txt" \
  --mask m_OnlyInstalled -o "$home/out.png" >/dev/null
[ -s "$home/out.png" ] || { echo "the installed command line made no picture"; exit 1; }
# a workbook: the installed command line finds its spreadsheet module
words=$(HOME=$home XDG_DATA_HOME=$home/data QT_QPA_PLATFORM=offscreen \
  "$prefix.moved/bin/verbolith-cli" analyse "$(dirname "$0")/data/sheets/pairs.xlsx")
[[ "$words" == *apple* ]] || { echo "the installed command line read no workbook: $words"; exit 1; }
# the manual pages and the shell completion
bash "$(dirname "$0")/manual_and_completion_check.sh" "$prefix.moved" "$home"
echo "installation ok"
