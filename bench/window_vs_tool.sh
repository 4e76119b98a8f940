#!/usr/bin/env bash
# The fleet window set beside shipmark-rate on the same generated files, in
# one run: the tool's time to rate each file (its default --jobs), and the
# window's time to open it (read and rated in its worker, ranked, the first
# rows drawn), with the window's memory above its start; medians of RUNS
# (default 3) each, on Qt's offscreen platform.
#   bench/window_vs_tool.sh BUILD_DIR
set -euo pipefail
build=${1:?build directory}
runs=${RUNS:-3}
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
for ships in 100000 1000000; do
    python3 "$here/tools/make_ships_csv.py" "$ships" >"$dir/ships.csv"
    rm -f "$dir/tool" "$dir/opened" "$dir/memory"
    for ((i = 0; i < runs; i++)); do
        /usr/bin/time -f "%e" -a -o "$dir/tool" "$build/cli/shipmark-rate" "$dir/ships.csv" >/dev/null
        QT_QPA_PLATFORM=offscreen "$build/bench/window_memory_bench" "$dir/ships.csv" 2>/dev/null >"$dir/window"
        sed -n 's/.*painted \([0-9]*\) ms.*/\1/p' "$dir/window" >>"$dir/opened"
        sed -n 's/.*memory \([0-9.]*\) MiB above the start (\([0-9.]*\) MiB).*/\1 \2/p' "$dir/window" |
            awk '{print $1 + $2}' >>"$dir/memory"
    done
    awk -v n="$ships" -v t="$(median <"$dir/tool")" -v w="$(median <"$dir/opened")" -v m="$(median <"$dir/memory")" 'BEGIN {
        printf "%d ships: the tool %.0f ms, the window opens them in %.0f ms (%.2fx the tool); the window %.0f MiB in all\n",
               n, t * 1000, w, w / (t * 1000), m }'
done
