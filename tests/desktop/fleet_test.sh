#!/usr/bin/env bash
# The fleet view on a real desktop, as a screen reader meets it (AT-SPI on a
# session bus of its own): a fleet named on the command line (by a UTF-8
# name and by one that is not), and one dropped on the calculator with the
# mouse from another program.
build=${1:?build dir}
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v dbus-daemon >/dev/null || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    [ ! -e /usr/share/dbus-1/services/org.a11y.Bus.service ]; then
    echo "skipped: no D-Bus session bus or AT-SPI here (dbus, at-spi2-core, python3-pyatspi)"
    exit 77
fi
source "$here/session.sh"
SCREEN_SIZE=1600x1000x24
start_x
start_bus
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
fleet="$session_tmp/fleet.csv"
cat >"$fleet" <<'CSV'
name,hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber
Victory,900,14,5,20,500,7,66,100,50,24
Sloop,400,9,3,60,350,5,20,40,4,12
Frigate,2500,12,6,40,1500,40,150,250,36,24
Bad,900,14,5,20,500,7,66,100,50,33
CSV
failures=0

# Named on the command line. The program starts once the check listens for
# announcements: a program learns of the listeners there are as it starts,
# and one registered while it is still starting may never hear of it.
listening="$session_tmp/listening"
/usr/bin/python3 "$here/fleet_check.py" 3 Frigate 44.76 --work --listening "$listening" &
check=$!
for _ in $(seq 100); do [ -e "$listening" ] && break; sleep 0.1; done
"$build/ui/shipmark" "$fleet" >"$session_tmp/app.log" 2>&1 &
app=$!
started+=("$app")
wait "$check" || failures=$((failures + 1))
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true

# Named on the command line by a name that is not UTF-8 ("café" in
# Latin-1): its bytes open it, as the tool's do.
latin1="$session_tmp/caf$(printf '\351').csv"
cp "$fleet" "$latin1"
"$build/ui/shipmark" "$latin1" >"$session_tmp/app3.log" 2>&1 &
app=$!
started+=("$app")
/usr/bin/python3 "$here/fleet_check.py" 3 Frigate 44.76 || failures=$((failures + 1))
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true

# Dropped on the calculator from another program, with the mouse.
"$build/ui/shipmark" >"$session_tmp/app2.log" 2>&1 &
started+=($!)
calculator=$(window_id "ship mark calculator")
"$build/tests/drag_source" "$fleet" >"$session_tmp/drag.log" 2>&1 &
started+=($!)
source_window=$(window_id "drag source")
eval "$(xdotool getwindowgeometry --shell "$source_window")"
xdotool mousemove --sync $((X + 40)) $((Y + 30)) mousedown 1
eval "$(xdotool getwindowgeometry --shell "$calculator")"
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --sync $((X + 150 * step / 8)) $((Y + 150 * step / 8))
    sleep 0.1
done
sleep 0.3
xdotool mouseup 1
/usr/bin/python3 "$here/fleet_check.py" 3 Frigate 44.76 || failures=$((failures + 1))
[ "$failures" -eq 0 ]
