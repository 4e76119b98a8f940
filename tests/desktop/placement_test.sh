#!/usr/bin/env bash
# Where the window lands on a short screen at a high scale, under a real X
# server with a window manager: its frame (title bar included) wholly on the
# screen, never above its top.
# Usage: placement_test.sh BUILD WIDTHxHEIGHT SCALE
build=${1:?build dir}
size=${2:?screen size}
scale=${3:?scale}
source "$(dirname "$0")/session.sh"
SCREEN_SIZE=${size}x24 start_x

QT_SCALE_FACTOR=$scale "$build/ui/shipmark" >"$session_tmp/app.log" 2>&1 &
started+=($!)
id=$(window_id "ship mark calculator") || { echo "no window"; cat "$session_tmp/app.log"; exit 1; }
sleep 0.5
info=$(xwininfo -id "$id")
top=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
left=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
width=$(awk '/Width:/ {print $2}' <<<"$info")
height=$(awk '/Height:/ {print $2}' <<<"$info")
# The frame's extents: left, right, top, bottom.
read -r frame_left frame_right frame_top frame_bottom <<<"$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
screen_width=${size%x*}
screen_height=${size#*x}
echo "window ${width}x${height} at ${left},${top}; frame extents ${frame_left} ${frame_right} ${frame_top} ${frame_bottom}"
failures=0
[ "$((top - frame_top))" -ge 0 ] || { echo "FAILED: the title bar is above the screen's top"; failures=1; }
[ "$((left - frame_left))" -ge 0 ] || { echo "FAILED: the frame is left of the screen"; failures=1; }
[ "$((top + height + frame_bottom))" -le "$screen_height" ] || { echo "FAILED: the frame is below the screen"; failures=1; }
[ "$((left + width + frame_right))" -le "$screen_width" ] || { echo "FAILED: the frame is right of the screen"; failures=1; }
[ "$failures" -eq 0 ] && echo "ok: the whole frame is on the ${size} screen at scale ${scale}"
[ "$failures" -eq 0 ]
