#!/usr/bin/env bash
# The window as a window manager and a desktop see it, under a real X server
# with a window manager: the task bar's match with the desktop entry, the
# icon name, a fixed size with no resize handles or maximise, and a ship
# typed with the keyboard whose copied rating shipmark-rate rates to the same
# texts.
build=${1:?build dir}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
source "$(dirname "$0")/session.sh"
start_x

"$build/ui/shipmark" >"$session_tmp/app.log" 2>&1 &
started+=($!)
id=$(window_id "ship mark calculator")
failures=0
check() {  # what, actual, expected
    if [ "$2" == "$3" ]; then
        echo "ok: $1"
    else
        echo "FAILED: $1: got '$2', want '$3'"
        failures=$((failures + 1))
    fi
}

wm_class=$(xprop -id "$id" WM_CLASS | sed -n 's/.*= "\(.*\)", "\(.*\)"/\2/p')
desktop_class=$(sed -n 's/^StartupWMClass=//p' "$source_dir/packaging/org.example.shipmark.desktop")
check "WM_CLASS matches StartupWMClass" "$wm_class" "$desktop_class"
check "icon name" "$(xprop -id "$id" _NET_WM_ICON_NAME | sed 's/.*= //')" '"ship mark calculator"'
hints=$(xprop -id "$id" WM_NORMAL_HINTS)
check "minimum size" "$(grep -o 'minimum size: .*' <<<"$hints")" "minimum size: 303 by 333"
check "maximum size" "$(grep -o 'maximum size: .*' <<<"$hints")" "maximum size: 303 by 333"
# Motif hints: functions (second word) and decorations (third) without resize or maximise.
read -r _ functions decorations _ <<<"$(xprop -id "$id" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')"
check "no resize or maximise function" "$((functions & 0x12))" "0"
check "no resize handles or maximise button" "$((decorations & 0x44))" "0"
allowed=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
check "the window manager allows no resize" "$(grep -c '_NET_WM_ACTION_RESIZE\|_NET_WM_ACTION_MAXIMIZE' <<<"$allowed")" "0"

# A ship typed as a user types it, then Ctrl+Shift+C.
xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
for text in 900 14 20 500 66 100 7 50; do
    xdotool type --delay 20 "$text"
    xdotool key Tab
done
xdotool key Down Down Down Tab
xdotool type --delay 20 5
xdotool key Tab
sleep 0.3
xdotool key ctrl+shift+c
sleep 0.3
xclip -o -selection clipboard >"$session_tmp/rating.csv" 2>/dev/null || true
check "copied total" "$(tail -1 "$session_tmp/rating.csv" | awk -F, '{print $NF}')" "31.58"
"$build/cli/shipmark-rate" "$session_tmp/rating.csv" >"$session_tmp/rerated.csv"
check "shipmark-rate rates the copy to the same texts" "$(cmp -s "$session_tmp/rating.csv" "$session_tmp/rerated.csv" && echo same)" "same"

# At 200% on this 1024 x 768 screen (512 x 384 logical), the stored place
# would leave the window's right and bottom off the screen: it is moved
# back onto it.
QT_SCALE_FACTOR=2 "$build/ui/shipmark" >"$session_tmp/app2.log" 2>&1 &
started+=($!)
second=""
for _ in $(seq 100); do
    second=$(xdotool search --onlyvisible --name '^ship mark calculator$' 2>/dev/null | grep -vx "$id" | head -1 || true)
    [ -n "$second" ] && break
    sleep 0.1
done
sleep 0.5
window_geometry "$second"
top=$win_y height=$win_height left=$win_x
check "scaled window height" "$height" "666"
check "the whole window is on the screen" "$((top + height <= 768 && top >= 0))" "1"
check "and not beyond its right edge" "$((left + 606 <= 1024 && left >= 0))" "1"
[ "$failures" -eq 0 ]
