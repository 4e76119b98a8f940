# Sourced by the desktop tests: each runs in a world of its own, built here
# and taken down on exit. Nothing comes from the machine's session or from an
# earlier test:
# - its own home, configuration, cache and runtime directories;
# - its own X server (Xvfb) with a window manager (openbox): start_x;
# - its own session bus, only for a test that asks for one (start_bus).
#   Any other test connects to no bus: its bus address names a socket that
#   does not exist, so a connection fails at once and no bus is launched on
#   its behalf (libdbus would otherwise try to start one per display).
set -euo pipefail
started=()
cleanup() {
    local pid
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$session_tmp"
}
trap cleanup EXIT
session_tmp=$(mktemp -d)

# What a desktop session would have set, and what a user's shell may carry.
for name in DISPLAY XAUTHORITY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS \
    AT_SPI_BUS_ADDRESS SESSION_MANAGER DESKTOP_SESSION XDG_CURRENT_DESKTOP XDG_SESSION_TYPE XDG_SESSION_DESKTOP \
    XDG_DATA_DIRS XDG_CONFIG_DIRS QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
    QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_IM_MODULE QT_ACCESSIBILITY \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON GTK_MODULES NO_AT_BRIDGE; do
    unset "$name"
done
export HOME=$session_tmp/home XDG_CONFIG_HOME=$session_tmp/home/.config XDG_CACHE_HOME=$session_tmp/home/.cache \
    XDG_DATA_HOME=$session_tmp/home/.local/share XDG_RUNTIME_DIR=$session_tmp/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/no-bus"
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/no-system-bus"

start_x() {
    local n
    for n in $(seq 70 199); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 "${SCREEN_SIZE:-1024x768x24}" -nolisten tcp \
            >"$session_tmp/xvfb.log" 2>&1 &
        local pid=$!
        started+=("$pid")
        for _ in $(seq 100); do
            [ -e "/tmp/.X11-unix/X$n" ] && break
            kill -0 "$pid" 2>/dev/null || break  # another test took the number first
            sleep 0.1
        done
        export DISPLAY=":$n"
        if kill -0 "$pid" 2>/dev/null && xdpyinfo >/dev/null 2>&1; then
            # The window manager is up once it has claimed the screen; one
            # that gives up at once (a server still settling) is started again.
            local tries wm
            for tries in 1 2 3; do
                openbox >"$session_tmp/openbox.log" 2>&1 &
                wm=$!
                started+=("$wm")
                for _ in $(seq 50); do
                    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
                    kill -0 "$wm" 2>/dev/null || break
                    sleep 0.1
                done
                kill -0 "$wm" 2>/dev/null && break
                sleep 0.2
            done
            echo "the window manager did not start:"
            cat "$session_tmp/openbox.log"
            return 1
        fi
    done
    echo "no X display could be started"
    return 1
}

# A session bus of the test's own, with the accessibility bus started on it
# on demand (as a desktop session has), stopped on exit with everything it
# started.
start_bus() {
    local address_file=$session_tmp/bus-address
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$XDG_RUNTIME_DIR/bus" \
        --print-address=3 3>"$address_file" >"$session_tmp/bus.log" 2>&1 &
    started+=($!)
    for _ in $(seq 100); do
        [ -s "$address_file" ] && break
        sleep 0.05
    done
    [ -s "$address_file" ] || { echo "the session bus did not start"; return 1; }
    DBUS_SESSION_BUS_ADDRESS=$(head -1 "$address_file")
    export DBUS_SESSION_BUS_ADDRESS
}

# The id of the top-level window titled $1, waiting for it to be mapped.
window_id() {
    for _ in $(seq 100); do
        local id
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# A window's own area on the screen (inside its frame): sets win_x, win_y,
# win_width and win_height.
window_geometry() {
    local info
    info=$(xwininfo -id "$1")
    win_x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    win_y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    win_width=$(awk '/Width:/ {print $2}' <<<"$info")
    win_height=$(awk '/Height:/ {print $2}' <<<"$info")
}
