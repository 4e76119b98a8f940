#!/usr/bin/env bash
# The window as a screen reader meets it, through AT-SPI: on a session bus of
# its own, under a real X server with a window manager. Skipped (status 77,
# with the reason) where no session bus or AT-SPI can be had.
build=${1:?build dir}
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v dbus-daemon >/dev/null || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    [ ! -e /usr/share/dbus-1/services/org.a11y.Bus.service ]; then
    echo "skipped: no D-Bus session bus or AT-SPI here (dbus, at-spi2-core, python3-pyatspi)"
    exit 77
fi
source "$here/session.sh"
start_x
start_bus
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
"$build/ui/shipmark" >"$session_tmp/app.log" 2>&1 &
started+=($!)
id=$(window_id "ship mark calculator")
xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
/usr/bin/python3 "$here/accessibility_check.py"
