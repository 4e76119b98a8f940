#!/usr/bin/env bash
# Batch rating speed and peak memory of shipmark-rate on generated ships, CSV
# and JSON output: ships a second with --jobs 1 pinned to each processor in
# turn, and with --jobs at its default (every processor), and peak memory for
# two file sizes (rows stream through, so it must not grow with their number).
# Virtual machines' processors can differ in speed, and vary: the rate on all
# of them is also set against the sum of the single-processor rates (what
# the machine can give). Runs alternate; medians of RUNS each.
set -euo pipefail
tool=${1:?path to shipmark-rate}
runs=${RUNS:-3}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
here=$(dirname "$0")
cores=$(nproc)
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
for rows in 100000 1000000; do
    python3 "$here/../tools/make_ships_csv.py" "$rows" >"$dir/ships.csv"
    for format in csv json; do
        rm -f "$dir"/one-* "$dir/all" "$dir/mem"
        for ((i = 0; i < runs; i++)); do
            for ((cpu = 0; cpu < cores; cpu++)); do
                /usr/bin/time -f "%e" -a -o "$dir/one-$cpu" taskset -c "$cpu" "$tool" --jobs 1 --format "$format" \
                    "$dir/ships.csv" >/dev/null
            done
            /usr/bin/time -f "%e %M" -o "$dir/t" "$tool" --format "$format" "$dir/ships.csv" >/dev/null
            read -r seconds kib <"$dir/t"
            echo "$seconds" >>"$dir/all"
            echo "$kib" >>"$dir/mem"
        done
        singles="" capacity=0 best=""
        for ((cpu = 0; cpu < cores; cpu++)); do
            t=$(median <"$dir/one-$cpu")
            singles+=" cpu$cpu ${t}s"
            capacity=$(awk -v c="$capacity" -v r="$rows" -v t="$t" 'BEGIN {print c + r / t}')
            if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN {exit !(a < b)}'; then best=$t; fi
        done
        all=$(median <"$dir/all"); mem=$(median <"$dir/mem")
        awk -v r="$rows" -v f="$format" -v best="$best" -v all="$all" -v m="$mem" -v c="$cores" -v s="$singles" \
            -v cap="$capacity" 'BEGIN {
            printf "%8d ships, %-4s: one core (%s ) %8.0f ships/s at best; %d cores %.2fs %8.0f ships/s = %.2fx the best core, %.0f%% of the cores'"'"' sum; peak memory %d KiB\n",
                   r, f, s, r / best, c, all, r / all, best / all, 100 * (r / all) / cap, m
        }'
    done
done
