#!/usr/bin/env bash
# What tools/install-deps takes for installed, on records as dpkg-query
# prints them: multiarch twins, "all" packages, removed and half-installed ones.
set -uo pipefail
source "$(dirname "$0")/../../tools/lib/dpkg-status.sh"
failures=0
# case name | records (\n-separated) | list | what should be reported missing
check() {
    local got
    got=$(printf '%b' "$2" | missing_packages amd64 $3 | tr '\n' ' ')
    if [ "$got" == "$4" ]; then
        echo "ok: $1"
    else
        echo "FAILED: $1: missing '$got', want '$4'"
        failures=$((failures + 1))
    fi
}
check "one record, installed" 'qt6-base-dev amd64 ii \n' "qt6-base-dev" ""
check "multiarch twins both installed" 'qt6-base-dev amd64 ii \nqt6-base-dev arm64 ii \n' "qt6-base-dev" ""
check "only the foreign twin installed" 'qt6-base-dev arm64 ii \n' "qt6-base-dev" "qt6-base-dev "
check "foreign architecture asked for" 'libgtest-dev amd64 ii \nlibgtest-dev arm64 ii \n' "libgtest-dev:arm64" ""
check "foreign architecture missing" 'libgtest-dev amd64 ii \n' "libgtest-dev:arm64 libgtest-dev" "libgtest-dev:arm64 "
check "an architecture-independent package" 'fonts-liberation all ii \n' "fonts-liberation" ""
check "held, still installed" 'cmake amd64 hi \n' "cmake" ""
check "removed, its configuration kept" 'xvfb amd64 rc \n' "xvfb" "xvfb "
check "unpacked, not configured" 'xvfb amd64 iU \n' "xvfb" "xvfb "
check "needs reinstalling" 'xvfb amd64 iiR\n' "xvfb" "xvfb "
check "known but never installed" 'xvfb amd64 un \n' "xvfb" "xvfb "
check "not known at all" '' "chromium clang" "chromium clang "
check "a name that is a prefix of another" 'g++-12 amd64 ii \n' "g++" "g++ "
[ "$failures" -eq 0 ]
