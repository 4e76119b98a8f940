# Sourced by tools/install-deps: which packages of a list dpkg holds installed.
#
# A list names a package as NAME (for the machine's own architecture) or
# NAME:ARCH (a foreign one, for cross builds). dpkg keeps one record per
# installed architecture of a multiarch package, and "Architecture: all"
# packages under "all"; a package counts as installed when the record for the
# wanted architecture (or "all") has the status "installed" with no error
# flag: "ii" or "hi" (held), never "rc" (removed, configuration kept), "iU"
# (unpacked only) or "iF" (half-configured).

# The records of the named packages, one per line: "NAME ARCH STATUS", as
# dpkg-query prints them (names it does not know are left out).
dpkg_records() {
    local names=()
    local spec
    for spec in "$@"; do names+=("${spec%%:*}"); done
    [ ${#names[@]} -eq 0 ] && return 0
    dpkg-query -W -f='${Package} ${Architecture} ${db:Status-Abbrev}\n' "${names[@]}" 2>/dev/null || true
}

# Prints each package of the list that the records (on standard input) do not
# show installed. $1 is the machine's own architecture; the rest is the list.
missing_packages() {
    local native=$1
    shift
    local records
    records=$(cat)
    local spec name arch
    for spec in "$@"; do
        name=${spec%%:*}
        arch=$native
        [[ "$spec" == *:* ]] && arch=${spec#*:}
        if ! awk -v name="$name" -v arch="$arch" '
                $1 == name && ($2 == arch || $2 == "all") && substr($3, 2, 1) == "i" && length($3) == 2 && substr($3, 1, 1) ~ /[ih]/ { found = 1 }
                END { exit !found }' <<<"$records"; then
            echo "$spec"
        fi
    done
}
