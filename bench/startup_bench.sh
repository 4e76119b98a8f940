#!/usr/bin/env bash
# Startup of the calculator window under a real X server (Xvfb), against two
# yardsticks: a minimal Qt 6 window of the same size, and a plain Qt window
# with the same 39 widgets in Qt's default look (what the program itself adds
# shows against the second). Time from process start to the first complete
# paint, and peak memory; runs alternate, medians of RUNS each.
set -euo pipefail
build=${1:?build dir}
runs=${RUNS:-15}
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display SHIPMARK_FIRST_PAINT_PROBE=1 XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
tmp=$(mktemp -d)

measure() {  # program -> "microseconds kib"
    local start painted
    start=$(date +%s%N)
    painted=$(/usr/bin/time -f "%M" -o "$tmp/mem" "$1" | awk '/first-paint/ {print $2}')
    echo "$(( (painted - start) / 1000 )) $(cat "$tmp/mem")"
}

programs=(minimal:"$build/bench/minimal_window" plain:"$build/bench/plain_window" shipmark:"$build/ui/shipmark")
for entry in "${programs[@]}"; do "${entry#*:}" >/dev/null; done  # warm the caches once for all
for ((i = 0; i < runs; i++)); do
    for entry in "${programs[@]}"; do measure "${entry#*:}" >>"$tmp/${entry%%:*}"; done
done
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
for name in minimal plain shipmark; do
    printf -v "t_$name" '%s' "$(cut -d' ' -f1 "$tmp/$name" | median)"
    printf -v "m_$name" '%s' "$(cut -d' ' -f2 "$tmp/$name" | median)"
done
awk -v n="$runs" -v ts="$t_shipmark" -v tp="$t_plain" -v tm="$t_minimal" \
    -v ms="$m_shipmark" -v mp="$m_plain" -v mm="$m_minimal" 'BEGIN {
    printf "first complete paint, median of %d: shipmark %.1f ms, plain 39-widget window %.1f ms, empty window %.1f ms\n", n, ts / 1000, tp / 1000, tm / 1000
    printf "  ratios: shipmark / plain %.3f, shipmark / empty %.3f\n", ts / tp, ts / tm
    printf "peak memory, median of %d: shipmark %d KiB, plain 39-widget window %d KiB, empty window %d KiB\n", n, ms, mp, mm
    printf "  ratios: shipmark / plain %.3f, shipmark / empty %.3f\n", ms / mp, ms / mm
}'
rm -rf "$tmp"
