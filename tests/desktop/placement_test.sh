#!/usr/bin/env bash
# Where the windows land on a screen at a scale, under a real X server with a
# window manager: each frame (title bar included) wholly on the screen,
# never above its top. With a fleet file, the fleet view too.
# Usage: placement_test.sh BUILD WIDTHxHEIGHT SCALE [FLEET.csv]
build=${1:?build dir}
size=${2:?screen size}
scale=${3:?scale}
fleet=${4:-}
source "$(dirname "$0")/session.sh"
SCREEN_SIZE=${size}x24 start_x

QT_SCALE_FACTOR=$scale "$build/ui/shipmark" ${fleet:+"$fleet"} >"$session_tmp/app.log" 2>&1 &
started+=($!)
screen_width=${size%x*}
screen_height=${size#*x}
titles=("ship mark calculator")
[ -n "$fleet" ] && titles+=("Fleet .*")
status=0
for title in "${titles[@]}"; do
    id=$(window_id "$title") || { echo "no window $title"; cat "$session_tmp/app.log"; exit 1; }
    # The window manager frames the window, then the program fits the frame:
    # the place it settles at within a few seconds is the one checked.
    for _ in $(seq 100); do
        sleep 0.1
        window_geometry "$id"
        top=$win_y left=$win_x width=$win_width height=$win_height
        # The frame's extents: left, right, top, bottom.
        read -r frame_left frame_right frame_top frame_bottom <<<"$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
        [ -n "$frame_bottom" ] || continue
        failures=0
        [ "$((top - frame_top))" -ge 0 ] || failures=1
        [ "$((left - frame_left))" -ge 0 ] || failures=1
        [ "$((top + height + frame_bottom))" -le "$screen_height" ] || failures=1
        [ "$((left + width + frame_right))" -le "$screen_width" ] || failures=1
        [ "$failures" -eq 0 ] && break
    done
    echo "$title: window ${width}x${height} at ${left},${top}; frame extents ${frame_left} ${frame_right} ${frame_top} ${frame_bottom}"
    if [ "$failures" -eq 0 ]; then
        echo "ok: the whole frame of $title is on the ${size} screen at scale ${scale}"
    else
        echo "FAILED: the frame of $title is not wholly on the ${size} screen at scale ${scale}"
        cat "$session_tmp/app.log"
        status=1
    fi
done
exit "$status"
