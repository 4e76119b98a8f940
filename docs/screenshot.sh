#!/usr/bin/env bash
# Takes docs/screenshot.png: the window under Xvfb with a ship typed in the
# way a user does it (click, type, Tab; pick a caliber with the keyboard).
# Installs its tools (packaging/debian-desktop-tools.txt).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/install-deps" "$here/packaging/debian-desktop-tools.txt"
program=${1:-$here/build/ui/shipmark}
display=:$((80 + RANDOM % 9))
Xvfb "$display" -screen 0 640x520x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb $app 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display
"$program" &
app=$!
window=""
for _ in $(seq 50); do
    window=$(xdotool search --name '^ship mark calculator$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
done
xdotool windowfocus --sync "$window"
sleep 0.3
# Focus starts in the hull box; the inputs in tab order, the list picked by keyboard.
for text in 900 14 20 500 66 100 7 50; do
    xdotool type --delay 20 "$text"
    xdotool key Tab
done
xdotool key Down Down Down Tab   # caliber "24"
xdotool type --delay 20 5
xdotool key Tab                  # second speed value, then focus on the button
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$here/docs/screenshot.png"
echo "wrote docs/screenshot.png (${WIDTH}x${HEIGHT})"
