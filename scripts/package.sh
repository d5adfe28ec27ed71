#!/usr/bin/env bash
# Builds the Microsoft-ABI DLLs, 32-bit (preset "msvc-x86") and 64-bit
# ("msvc-x64"), and packs each with the user's guide into
# dist/ProxaMFD-<version>-x86.zip and dist/ProxaMFD-<version>-x64.zip, laid
# out to unzip into the host's folder:
#   Modules/Plugin/ProxaMFD.dll
#   Doc/ProxaMFD.html            the user's guide, for a web browser
#                                (scripts/guide_html.py makes it from the .md)
#   Doc/ProxaMFD.md              the user's guide
#   Doc/ProxaMFD-browsing.png    its pictures: while choosing
#   Doc/ProxaMFD-committed.png   and after GO
#   Doc/ProxaMFD-LICENSE.txt     the licence
# The version is the project's, as CMake configured it. Once written, each
# zip is checked, and the DLL in it is loaded by the conformance host of its
# build under Wine.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
guide=doc/USER_GUIDE.md
# The pictures the guide shows, beside it in doc/ as in the zip's Doc/.
pictures=(ProxaMFD-browsing.png ProxaMFD-committed.png)
licence=LICENSE
# The same inputs give the same zip: fixed times, no extra fields, no
# folder entries.
stamp="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 946684800)}"

stage="$(mktemp -d "${TMPDIR:-/tmp}/proxa-stage.XXXXXX")"
trap 'rm -rf "$stage"' EXIT

# package ARCH WINEARCH
package() {
  local arch="$1" winearch="$2"
  local preset="msvc-$arch"
  local build="build/$preset"

  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"

  local version dll zip files
  version="$(cat "$build/proxa-version.txt")"
  dll="$build/bin/ProxaMFD.dll"
  zip="dist/ProxaMFD-$version-$arch.zip"
  files="$stage/$arch/files"

  mkdir -p "$files/Modules/Plugin" "$files/Doc"
  cp "$dll" "$files/Modules/Plugin/ProxaMFD.dll"
  cp "$guide" "$files/Doc/ProxaMFD.md"
  python3 scripts/guide_html.py "$guide" "$files/Doc/ProxaMFD.html"
  local picture
  for picture in "${pictures[@]}"; do cp "doc/$picture" "$files/Doc/$picture"; done
  cp "$licence" "$files/Doc/ProxaMFD-LICENSE.txt"
  find "$files" -exec touch -h -d "@$stamp" {} +

  mkdir -p dist
  rm -f "$zip.partial"
  (cd "$files" && TZ=UTC zip -q -X -D "$root/$zip.partial" Modules/Plugin/ProxaMFD.dll Doc/ProxaMFD.html \
    Doc/ProxaMFD.md "${pictures[@]/#/Doc/}" Doc/ProxaMFD-LICENSE.txt)
  mv -f "$zip.partial" "$zip"

  bash scripts/tests/check_package.sh "$zip" "$dll" "$guide" "$version" "$arch"

  # The packed file itself, as the simulator would load it from its folder.
  local unpacked="$stage/$arch/unpacked" log="$build/package-conformance.log"
  mkdir -p "$unpacked"
  unzip -q "$zip" -d "$unpacked"
  if ! PROXA_WINEARCH="$winearch" bash scripts/wine-run.sh "$build/bin/Orbiter.exe" \
    "$unpacked/Modules/Plugin/ProxaMFD.dll" "$build/bin/runtime_probe.dll" >"$log" 2>&1; then
    cat "$log" >&2
    echo "FAIL: the conformance host rejects the DLL in $zip (log: $log)" >&2
    return 1
  fi
  echo "conformance host on the DLL in $zip: $(tail -n 1 "$log" | tr -d '\r')"
  echo "$zip"
}

package x86 win32
package x64 win64
