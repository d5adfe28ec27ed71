#!/usr/bin/env bash
# Checks a package that scripts/package.sh wrote:
#   check_package.sh ZIP DLL GUIDE VERSION
# The zip holds exactly Modules/Plugin/ProxaMFD.dll, byte for byte the DLL
# given, and Doc/ProxaMFD.md, the guide given; the DLL is a 32-bit Windows
# library whose version resource names VERSION.
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 ZIP DLL GUIDE VERSION" >&2
  exit 2
fi
zip="$1" dll="$2" guide="$3" version="$4"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

[ -f "$zip" ] || { echo "FAIL: no package at $zip (make package writes it)" >&2; exit 1; }
[ -f "$dll" ] || { echo "FAIL: no built DLL at $dll to compare with" >&2; exit 1; }

listing="$(unzip -Z1 "$zip" | LC_ALL=C sort)"
expected="$(printf 'Doc/ProxaMFD.md\nModules/Plugin/ProxaMFD.dll')"
[ "$listing" = "$expected" ] || fail "the zip holds"$'\n'"$listing"$'\n'"instead of"$'\n'"$expected"

work="$(mktemp -d "${TMPDIR:-/tmp}/proxa-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"

packed="$work/Modules/Plugin/ProxaMFD.dll"
if [ -f "$packed" ]; then
  cmp -s "$packed" "$dll" || fail "Modules/Plugin/ProxaMFD.dll differs from $dll"
  # The PE header's machine field: 0x014C is 32-bit x86.
  pe="$(od -An -t u4 -j 60 -N 4 "$packed" | tr -d ' ')"
  machine="$(od -An -t x2 -j $((pe + 4)) -N 2 "$packed" | tr -d ' ')"
  [ "$(head -c 2 "$packed")" = MZ ] && [ "$machine" = 014c ] || fail "the DLL is no 32-bit Windows library"
  # Resource strings are UTF-16: each key is followed by its value.
  product="$(strings -el "$packed" | grep -A1 -x ProductVersion | sed -n 2p || true)"
  [ "$product" = "$version" ] || fail "the DLL's ProductVersion is '${product}', expected '$version'"
fi

doc="$work/Doc/ProxaMFD.md"
if [ -f "$doc" ]; then
  cmp -s "$doc" "$guide" || fail "Doc/ProxaMFD.md differs from $guide"
fi

if [ $failures -ne 0 ]; then
  exit 1
fi
echo "package $zip: layout, DLL and guide as built (version $version)"
