#!/usr/bin/env bash
# Startup of the calculator window against a minimal Qt 6 window of the same
# size, under a real X server (Xvfb): time from process start to the first
# complete paint, and peak memory; runs alternate, medians of RUNS each.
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

measure() {  # program -> "milliseconds kib"
    local start painted
    start=$(date +%s%N)
    painted=$(/usr/bin/time -f "%M" -o "$tmp/mem" "$1" | awk '/first-paint/ {print $2}')
    echo "$(( (painted - start) / 1000 )) $(cat "$tmp/mem")"
}

"$build/bench/minimal_window" >/dev/null  # warm the caches once for both
"$build/ui/shipmark" >/dev/null
for ((i = 0; i < runs; i++)); do
    measure "$build/bench/minimal_window" >>"$tmp/minimal"
    measure "$build/ui/shipmark" >>"$tmp/shipmark"
done
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
min_t=$(cut -d' ' -f1 "$tmp/minimal" | median); our_t=$(cut -d' ' -f1 "$tmp/shipmark" | median)
min_m=$(cut -d' ' -f2 "$tmp/minimal" | median); our_m=$(cut -d' ' -f2 "$tmp/shipmark" | median)
awk -v a="$our_t" -v b="$min_t" -v c="$our_m" -v d="$min_m" -v n="$runs" 'BEGIN {
    printf "first complete paint, median of %d: shipmark %.1f ms, minimal window %.1f ms, ratio %.3f\n", n, a / 1000, b / 1000, a / b
    printf "peak memory, median of %d:          shipmark %d KiB, minimal window %d KiB, ratio %.3f\n", n, c, d, c / d
}'
rm -rf "$tmp"
