#!/usr/bin/env bash
# Takes docs/fleet-screenshot.png: the desktop program's fleet view with
# docs/example-fleet.csv open, ranked by total, two ships compared, under a
# real X server with a window manager. Installs its tools
# (packaging/debian-desktop-tools.txt).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/install-deps" "$here/packaging/debian-desktop-tools.txt"
program=${1:-$here/build/ui/shipmark}
source "$here/tests/desktop/session.sh"
SCREEN_SIZE=1600x1000x24 start_x

"$program" "$here/docs/example-fleet.csv" &
started+=($!)
window=$(window_id "Fleet — example-fleet\\.csv \\(12 ships\\)")
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool windowsize --sync "$window" 1590 820
sleep 0.5
# The third and fourth ships selected with the mouse: the two compared.
xdotool mousemove --window "$window" 100 129 click 1
sleep 0.2
xdotool keydown ctrl mousemove --window "$window" 100 151 click 1 keyup ctrl
sleep 0.8
window_geometry "$window"
import -window root -crop "${win_width}x${win_height}+${win_x}+${win_y}" +repage -strip "$here/docs/fleet-screenshot.png"
echo "wrote docs/fleet-screenshot.png (${win_width}x${win_height})"
