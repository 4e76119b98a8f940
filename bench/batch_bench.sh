#!/usr/bin/env bash
# Batch rating speed and peak memory of shipmark-rate on generated ships:
# ships a second on one core, and peak memory for two file sizes (rows stream
# through, so it must not grow with the number of rows).
set -euo pipefail
tool=${1:?path to shipmark-rate}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
here=$(dirname "$0")
for rows in 100000 1000000; do
    python3 "$here/../tools/make_ships_csv.py" "$rows" >"$dir/ships.csv"
    /usr/bin/time -f "%e %M" -o "$dir/time" taskset -c 0 "$tool" "$dir/ships.csv" >"$dir/out.csv"
    read -r seconds max_kib <"$dir/time"
    awk -v r="$rows" -v s="$seconds" -v m="$max_kib" \
        'BEGIN { printf "%8d ships: %6.2f s, %9.0f ships/s, peak memory %d KiB\n", r, s, r / s, m }'
done
