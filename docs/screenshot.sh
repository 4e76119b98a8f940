#!/usr/bin/env bash
# Takes docs/screenshot.png and docs/screenshot@2x.png: the window at 100%
# and at 200% scaling, under a real X server with a window manager, with a
# ship typed in the way a user does it (type, Tab; pick a caliber with the
# keyboard). Installs its tools (packaging/debian-desktop-tools.txt).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/install-deps" "$here/packaging/debian-desktop-tools.txt"
program=${1:-$here/build/ui/shipmark}
source "$here/tests/desktop/session.sh"
start_x

shoot() {  # scale factor, output file
    QT_SCALE_FACTOR=$1 "$program" &
    local app=$!
    local window
    window=$(window_id "ship mark calculator")
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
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
    # The client area at its place on the screen (inside the frame).
    window_geometry "$window"
    import -window root -crop "${win_width}x${win_height}+${win_x}+${win_y}" +repage -strip "$2"
    echo "wrote $2 (${win_width}x${win_height})"
    kill "$app"
    wait "$app" 2>/dev/null || true
}
shoot 1 "$here/docs/screenshot.png"
shoot 2 "$here/docs/screenshot@2x.png"
