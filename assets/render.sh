#!/usr/bin/env bash
# Turns the editable pictures into the files the program embeds:
#   background.svg -> ui/resources/background.jpg (baseline JPEG, RGB, 303 x 333)
#   icon.svg       -> ui/resources/icon32.png (32 x 32, 256-colour palette)
#                     and packaging/icons/shipmark.svg (the scalable icon)
# Installs its tools (packaging/debian-desktop-tools.txt); building needs none of them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/../tools/install-deps" "$here/../packaging/debian-desktop-tools.txt"
out="$here/../ui/resources"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

rsvg-convert -w 303 -h 333 -b '#050b26' "$here/background.svg" -o "$tmp/background.png"
convert "$tmp/background.png" -alpha off "$tmp/background.ppm"
cjpeg -quality 92 -baseline -optimize "$tmp/background.ppm" >"$out/background.jpg"

rsvg-convert -w 32 -h 32 "$here/icon.svg" -o "$tmp/icon.png"
convert "$tmp/icon.png" -colors 256 "PNG8:$out/icon32.png"
