# Sourced by the desktop tests: a real X server (Xvfb) with a window manager
# (openbox), and, when asked, a session bus with the accessibility bus.
# Sets DISPLAY; stops everything it started on exit.
set -euo pipefail
started=()
cleanup() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$session_tmp"
}
trap cleanup EXIT
session_tmp=$(mktemp -d)
export XDG_RUNTIME_DIR=$session_tmp/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_x() {
    for n in $(seq 70 99); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$session_tmp/xvfb.log" 2>&1 &
        started+=($!)
        for _ in $(seq 50); do
            [ -e "/tmp/.X11-unix/X$n" ] && break
            sleep 0.1
        done
        export DISPLAY=":$n"
        if xdpyinfo >/dev/null 2>&1; then
            openbox >"$session_tmp/openbox.log" 2>&1 &
            started+=($!)
            sleep 0.5
            return 0
        fi
    done
    echo "no X display could be started"
    return 1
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
