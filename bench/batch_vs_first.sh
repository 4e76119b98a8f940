#!/usr/bin/env bash
# The batch against the first build, on the bench's 1,000,000 generated ships:
# - one core: both tools pinned to the same processor, runs alternating,
#   medians of RUNS (default 5), on each processor in turn; the ratio of the
#   first build's time to this one's (the goal: 2.5 at least);
# - two jobs: --jobs 2 against --jobs 1 on the same two processors;
# - instructions a ship (callgrind, 100,000 ships, --jobs 1), where valgrind is
#   installed;
# - the output of both, byte for byte: the bench's ships and generated hostile
#   rows, CSV and JSON.
#   bench/batch_vs_first.sh FIRST_TOOL TOOL
set -euo pipefail
first=${1:?path to the first build of shipmark-rate}
tool=${2:?path to this build of shipmark-rate}
runs=${RUNS:-5}
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
seconds() { /usr/bin/time -f "%e" -a -o "$1" "${@:2}" >/dev/null; }

python3 "$here/tools/make_ships_csv.py" 1000000 >"$dir/ships.csv"
python3 "$here/tools/make_hostile_ships_csv.py" 20000 >"$dir/hostile.csv"

same=0 different=0
for input in ships hostile; do
    for format in csv json; do
        "$first" --format "$format" "$dir/$input.csv" >"$dir/first.out" 2>/dev/null || true
        "$tool" --format "$format" "$dir/$input.csv" >"$dir/now.out" 2>/dev/null || true
        if cmp -s "$dir/first.out" "$dir/now.out"; then
            same=$((same + 1))
        else
            different=$((different + 1))
            echo "DIFFERENT output from the first build: $input, $format"
        fi
    done
done
echo "output: $same of $((same + different)) the same bytes as the first build's (bench ships and hostile rows, CSV and JSON)"

cores=$(nproc)
for ((cpu = 0; cpu < cores; cpu++)); do
    rm -f "$dir/t-first" "$dir/t-now"
    for ((i = 0; i < runs; i++)); do
        seconds "$dir/t-first" taskset -c "$cpu" "$first" "$dir/ships.csv"
        seconds "$dir/t-now" taskset -c "$cpu" "$tool" --jobs 1 "$dir/ships.csv"
    done
    t_first=$(median <"$dir/t-first") t_now=$(median <"$dir/t-now")
    awk -v c="$cpu" -v a="$t_first" -v b="$t_now" 'BEGIN {
        printf "one core (cpu%d), 1000000 ships: first build %.2fs, now %.2fs: %.2fx the first build\n", c, a, b, a / b }'
done

if [ "$cores" -ge 2 ]; then
    rm -f "$dir/t-one" "$dir/t-two"
    for ((i = 0; i < runs; i++)); do
        seconds "$dir/t-one" taskset -c 0,1 "$tool" --jobs 1 "$dir/ships.csv"
        seconds "$dir/t-two" taskset -c 0,1 "$tool" --jobs 2 "$dir/ships.csv"
    done
    t_one=$(median <"$dir/t-one") t_two=$(median <"$dir/t-two")
    awk -v a="$t_one" -v b="$t_two" 'BEGIN {
        printf "cpu0 and cpu1: --jobs 1 %.2fs, --jobs 2 %.2fs: %.2fx\n", a, b, a / b }'
fi

if command -v valgrind >/dev/null; then
    head -n 100001 "$dir/ships.csv" >"$dir/ships100k.csv"
    valgrind --tool=callgrind --callgrind-out-file="$dir/callgrind.out" "$tool" --jobs 1 "$dir/ships100k.csv" \
        >/dev/null 2>"$dir/callgrind.err"
    awk '/Collected/ {printf "instructions a ship (callgrind, 100000 ships, --jobs 1): %.0f\n", $4 / 100000}' \
        "$dir/callgrind.err"
else
    echo "instructions a ship: valgrind is not installed"
fi
