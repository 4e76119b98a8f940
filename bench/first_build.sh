#!/usr/bin/env bash
# Builds shipmark-rate as it stood in the first build (the commit below), the
# yardstick of the batch's speed: its sources taken from this repository's
# history, configured as the build is (same build type, no window), into DIR.
# Prints the tool's path. Built once; later runs reuse it.
set -euo pipefail
dir=${1:?directory to build in}
build_type=${2:-RelWithDebInfo}
# The last commit of the first stop that landed: the tool's first batch path.
first_commit=e0f1b42e7800bd62638771f0e505a476662d39dd
here=$(cd "$(dirname "$0")/.." && pwd)
tool="$dir/build/cli/shipmark-rate"
if [ ! -x "$tool" ]; then
    if ! git -C "$here" cat-file -e "$first_commit^{commit}" 2>/dev/null; then
        echo "first_build: commit $first_commit is not in this clone's history (a shallow clone?)" >&2
        exit 1
    fi
    rm -rf "$dir/src"
    mkdir -p "$dir/src"
    git -C "$here" archive "$first_commit" | tar -x -C "$dir/src"
    cmake -S "$dir/src" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DSHIPMARK_BUILD_UI=OFF >/dev/null
    cmake --build "$dir/build" --target shipmark-rate >/dev/null
fi
echo "$tool"
