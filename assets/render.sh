#!/usr/bin/env bash
# Turns the editable pictures into the files the program embeds and installs:
#   background.svg -> ui/resources/background.jpg     (baseline JPEG, RGB, 303 x 333)
#                     ui/resources/background@2x.jpg  (606 x 666, for 200% screens)
#                     ui/resources/background@3x.jpg  (909 x 999, for 300% screens)
#   icon.svg       -> ui/resources/icon32.png (32 x 32, 256-colour palette), the
#                     window's icons ui/resources/icon{16,48,64}.png,
#                     packaging/icons/shipmark-N.png at the usual hicolor sizes,
#                     and at 192 and 512 for the web page's manifest, with
#                     packaging/icons/shipmark-maskable-512.png (the icon in the
#                     middle 62.5%, inside any mask's safe circle, on the page's colour)
#                     and packaging/icons/shipmark.svg (the scalable icon)
# Installs its tools (packaging/debian-desktop-tools.txt); building needs none of them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/../tools/install-deps" "$here/../packaging/debian-desktop-tools.txt"
out="$here/../ui/resources"
icons="$here/../packaging/icons"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out" "$icons"

background() {  # scale suffix
    local scale=$1 suffix=$2
    rsvg-convert -w $((303 * scale)) -h $((333 * scale)) -b '#050b26' "$here/background.svg" -o "$tmp/background.png"
    convert "$tmp/background.png" -alpha off "$tmp/background.ppm"
    cjpeg -quality 92 -baseline -optimize "$tmp/background.ppm" >"$out/background$suffix.jpg"
}
background 1 ""
background 2 "@2x"
background 3 "@3x"

rsvg-convert -w 32 -h 32 "$here/icon.svg" -o "$tmp/icon.png"
convert "$tmp/icon.png" -colors 256 "PNG8:$out/icon32.png"
cp "$out/icon32.png" "$icons/shipmark-32.png"
for size in 16 22 24 48 64 128 256 192 512; do
    rsvg-convert -w $size -h $size "$here/icon.svg" -o "$icons/shipmark-$size.png"
done
rsvg-convert -w 320 -h 320 "$here/icon.svg" -o "$tmp/icon320.png"
convert -size 512x512 xc:'#1b1f2e' "$tmp/icon320.png" -gravity center -composite \
    -define png:exclude-chunks=date,time "$icons/shipmark-maskable-512.png"
for size in 16 48 64; do cp "$icons/shipmark-$size.png" "$out/icon$size.png"; done
cp "$here/icon.svg" "$icons/shipmark.svg"
