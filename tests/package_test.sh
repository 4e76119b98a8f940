#!/usr/bin/env bash
# Builds the Debian package, installs it into a throw-away root, checks its
# file list, architecture and dependencies, and runs the installed
# shipmark-rate (through the emulator given after the build dir, if any).
set -euo pipefail
build=${1:?build dir}
shift
emulator=("$@")  # how to run the package's programs (a cross build's emulator)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
# Installed by dpkg into a throw-away root of its own (the dependencies are the
# system's, not that root's; a cross build's package is another architecture's).
admin="$work/root/var/lib/dpkg"
mkdir -p "$admin/info" "$admin/updates"
touch "$admin/status"
dpkg --root="$work/root" --admindir="$admin" --force-depends --force-architecture --force-not-root \
    --force-script-chrootless -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; exit 1; }

expected="./usr/bin/shipmark
./usr/bin/shipmark-rate
./usr/share/applications/org.example.shipmark.desktop
./usr/share/icons/hicolor/128x128/apps/shipmark.png
./usr/share/icons/hicolor/16x16/apps/shipmark.png
./usr/share/icons/hicolor/22x22/apps/shipmark.png
./usr/share/icons/hicolor/24x24/apps/shipmark.png
./usr/share/icons/hicolor/256x256/apps/shipmark.png
./usr/share/icons/hicolor/32x32/apps/shipmark.png
./usr/share/icons/hicolor/48x48/apps/shipmark.png
./usr/share/icons/hicolor/64x64/apps/shipmark.png
./usr/share/icons/hicolor/scalable/apps/shipmark.svg
./usr/share/man/man1/shipmark-rate.1.gz
./usr/share/metainfo/org.example.shipmark.metainfo.xml"
actual=$(cd "$work/root" && find . -type f -not -path './var/lib/dpkg/*' | sort)
if [ "$actual" != "$expected" ]; then
    echo "file list differs:"; diff <(echo "$expected") <(echo "$actual"); exit 1
fi

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libjpeg62-turbo libstdc++6 fonts-liberation; do
    [[ "$depends" == *"$lib"* ]] || { echo "Depends lacks $lib: $depends"; exit 1; }
done

arch=$(dpkg-deb -f "$deb" Architecture)
expected_arch=$(cat "$build/deb-architecture" 2>/dev/null || dpkg --print-architecture)
[ "$arch" == "$expected_arch" ] || { echo "the package says $arch, the binaries are $expected_arch"; exit 1; }
version=$("${emulator[@]}" "$work/root/usr/bin/shipmark-rate" --version)
[[ "$version" == "shipmark-rate "* ]] || { echo "unexpected version: $version"; exit 1; }
echo "package $(basename "$deb"): files, architecture, dependencies and $version all as expected"
