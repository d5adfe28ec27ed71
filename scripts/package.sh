#!/usr/bin/env bash
# Builds the 32-bit Windows DLL (preset "windows") and packs it with the
# user's guide into dist/ProxaMFD-<version>.zip, laid out to unzip into the
# host's folder:
#   Modules/Plugin/ProxaMFD.dll
#   Doc/ProxaMFD.md
# The version is the project's, as CMake configured it.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
build=build/windows

cmake --preset windows >/dev/null
cmake --build --preset windows --target ProxaMFD

version="$(cat "$build/proxa-version.txt")"
dll="$build/bin/ProxaMFD.dll"
guide=doc/USER_GUIDE.md
zip="dist/ProxaMFD-$version.zip"

stage="$(mktemp -d "${TMPDIR:-/tmp}/proxa-stage.XXXXXX")"
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/Modules/Plugin" "$stage/Doc"
cp "$dll" "$stage/Modules/Plugin/ProxaMFD.dll"
cp "$guide" "$stage/Doc/ProxaMFD.md"
# The same inputs give the same zip: fixed times, no extra fields, no
# folder entries.
stamp="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 946684800)}"
find "$stage" -exec touch -h -d "@$stamp" {} +

mkdir -p dist
rm -f "$zip.partial"
(cd "$stage" && TZ=UTC zip -q -X -D "$root/$zip.partial" Modules/Plugin/ProxaMFD.dll Doc/ProxaMFD.md)
mv -f "$zip.partial" "$zip"

bash tests/scripts/check_package.sh "$zip" "$dll" "$guide" "$version"
echo "$zip"
