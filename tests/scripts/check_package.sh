#!/usr/bin/env bash
# Checks a package that scripts/package.sh wrote:
#   check_package.sh ZIP DLL GUIDE VERSION [ARCH]
# ARCH is x86 (the default) or x64. The zip holds exactly
# Modules/Plugin/ProxaMFD.dll, byte for byte the DLL given, Doc/ProxaMFD.md,
# the guide given, Doc/ProxaMFD.png, the picture it shows, and
# Doc/ProxaMFD-LICENSE.txt, the project's licence. The guide names VERSION
# and has what a pilot needs: the simulator versions, requirements, the
# Launchpad's Modules tab, the Shift keys, the buttons, the scenario lines,
# uninstalling, the known limits and this version's changes. The DLL is a
# Windows library for ARCH without debug information whose version resource
# names VERSION and the copyright; it imports from Orbiter.exe exactly
# the names of host/imports/Orbiter_ARCH.def and otherwise only from the
# system's msvcrt.dll, gdi32.dll, user32.dll and kernel32.dll; it exports
# exactly InitModule, ExitModule, ModuleDate and GetModuleVersion, numbered
# from ordinal 1 with no empty slot, and no name anywhere is GNU-decorated;
# an x64 DLL has an exception table entry for every function that is not a
# leaf (check_dll_tables.sh).
set -euo pipefail

if [ $# -lt 4 ] || [ $# -gt 5 ]; then
  echo "usage: $0 ZIP DLL GUIDE VERSION [x86|x64]" >&2
  exit 2
fi
zip="$1" dll="$2" guide="$3" version="$4" arch="${5:-x86}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
case "$arch" in
  x86) machine_wanted=014c magic_wanted=010b kind="PE32 i386" ;;
  x64) machine_wanted=8664 magic_wanted=020b kind="PE32+ x86-64" ;;
  *) echo "unknown architecture '$arch' (x86 or x64)" >&2; exit 2 ;;
esac
def="$root/host/imports/Orbiter_$arch.def"
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

[ -f "$zip" ] || { echo "FAIL: no package at $zip (make package writes it)" >&2; exit 1; }
[ -f "$dll" ] || { echo "FAIL: no built DLL at $dll to compare with" >&2; exit 1; }
command -v llvm-readobj-14 >/dev/null || { echo "FAIL: llvm-readobj-14 is missing (make setup)" >&2; exit 1; }

listing="$(unzip -Z1 "$zip" | LC_ALL=C sort)"
expected="$(printf 'Doc/ProxaMFD-LICENSE.txt\nDoc/ProxaMFD.md\nDoc/ProxaMFD.png\nModules/Plugin/ProxaMFD.dll')"
[ "$listing" = "$expected" ] || fail "the zip holds"$'\n'"$listing"$'\n'"instead of"$'\n'"$expected"

in_work_folder package
unzip -q "$zip" -d "$work"

# Names listed by llvm-readobj: "Name:" heads each import block (the DLL) and
# each export; "Symbol: NAME (hint)" is an imported name.
imports_of() { llvm-readobj-14 --coff-imports "$1"; }
exports_of() { llvm-readobj-14 --coff-exports "$1" | sed -n 's/^ *Name: \(..*\)$/\1/p'; }

packed="$work/Modules/Plugin/ProxaMFD.dll"
if [ -f "$packed" ]; then
  cmp -s "$packed" "$dll" || fail "Modules/Plugin/ProxaMFD.dll differs from $dll"
  # The PE header: machine after the signature, the optional header's magic
  # after the 20-byte file header.
  pe="$(od -An -t u4 -j 60 -N 4 "$packed" | tr -d ' ')"
  machine="$(od -An -t x2 -j $((pe + 4)) -N 2 "$packed" | tr -d ' ')"
  magic="$(od -An -t x2 -j $((pe + 24)) -N 2 "$packed" | tr -d ' ')"
  [ "$(head -c 2 "$packed")" = MZ ] && [ "$machine" = "$machine_wanted" ] && [ "$magic" = "$magic_wanted" ] ||
    fail "the DLL is no $kind library (machine $machine, magic $magic)"
  # Resource strings are UTF-16: each key is followed by its value.
  product="$(strings -el "$packed" | grep -A1 -x ProductVersion | sed -n 2p || true)"
  [ "$product" = "$version" ] || fail "the DLL's ProductVersion is '${product}', expected '$version'"
  copyright="$(strings -el "$packed" | grep -A1 -x LegalCopyright | sed -n 2p || true)"
  echo "$copyright" | grep -q "Copyright" || fail "the DLL's version resource names no copyright"
  # Stripped: no debug directory, no debug sections.
  if llvm-readobj-14 --coff-debug-directory "$packed" | grep -q "DebugEntry"; then
    fail "the DLL carries debug information"
  fi
  if llvm-readobj-14 --sections "$packed" | grep -qE "Name: \.debug"; then
    fail "the DLL carries debug sections"
  fi

  imports="$(imports_of "$packed")"
  libraries="$(echo "$imports" | sed -n 's/^ *Name: //p' | tr 'A-Z' 'a-z' | LC_ALL=C sort)"
  others="$(echo "$libraries" | grep -vx -e orbiter.exe -e msvcrt.dll -e gdi32.dll -e user32.dll -e kernel32.dll || true)"
  [ -z "$others" ] || fail "the DLL imports from "$'\n'"$others"
  echo "$libraries" | grep -qx orbiter.exe || fail "the DLL imports nothing from Orbiter.exe"
  host_imports="$(echo "$imports" | awk '/^ *Name: / { host = tolower($2) == "orbiter.exe" }
                                          host && /^ *Symbol: / { print $2 }' | LC_ALL=C sort)"
  host_names="$(sed -e 's/;.*//' "$def" | awk 'listing && NF { print $1 } $1 == "EXPORTS" { listing = 1 }' |
                LC_ALL=C sort)"
  [ "$host_imports" = "$host_names" ] ||
    fail "the names imported from Orbiter.exe differ from $(basename "$def"):"$'\n'"$(diff <(echo "$host_names") <(echo "$host_imports") || true)"

  exports="$(exports_of "$packed" | LC_ALL=C sort)"
  [ "$exports" = "$(printf 'ExitModule\nGetModuleVersion\nInitModule\nModuleDate')" ] ||
    fail "the DLL exports"$'\n'"$exports"$'\n'"instead of exactly the four entry points"
  gnu="$( (echo "$imports" | sed -n 's/^ *Symbol: \([^ ]*\).*/\1/p'; echo "$exports") | grep -E '^_?_Z' || true)"
  [ -z "$gnu" ] || fail "GNU-decorated names in the DLL:"$'\n'"$gnu"
  if tables="$(bash "$root/tests/scripts/check_dll_tables.sh" "$packed" "$arch" 2>&1)"; then
    echo "the DLL's tables: $tables"
  else
    fail "the DLL's tables:"$'\n'"$tables"
  fi
fi

doc="$work/Doc/ProxaMFD.md"
if [ -f "$doc" ]; then
  cmp -s "$doc" "$guide" || fail "Doc/ProxaMFD.md differs from $guide"
  grep -qx "Version $version .*" "$doc" || fail "the guide does not name version $version at its top"
  # What a pilot looks for, each as the guide should say it.
  while IFS='|' read -r what pattern; do
    grep -qE "$pattern" "$doc" || fail "the guide lacks $what"
  done <<'WANTED'
the simulator versions|^## Simulator versions
what was tested|^What was tested
the requirements|^## Requirements
the installation through the Launchpad's Modules tab|^## Installing|Launchpad.*\*\*Modules\*\* tab
the keys as Shift+letter|Shift\+S .*next vessel
all five buttons|SH\+.*SH-|MD\+|MD-|GO
the scenario lines|^VESSEL <|^MODE <
uninstalling|^## Uninstalling
the known limits|^## Known limits
the change log|^## Changes
WANTED
  grep -qx "### $version" "$doc" || fail "the change log has no entry for $version"
  grep -q '(ProxaMFD.png)' "$doc" || fail "the guide does not show the picture"
fi
picture="$work/Doc/ProxaMFD.png"
if [ -f "$picture" ]; then
  [ "$(head -c 8 "$picture" | od -An -t x1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "Doc/ProxaMFD.png is no PNG"
fi
licence="$work/Doc/ProxaMFD-LICENSE.txt"
if [ -f "$licence" ]; then
  grep -qx "MIT License" "$licence" && grep -q "^Copyright (c) " "$licence" || fail "the licence is not the MIT licence"
fi

finish "package $zip: layout, $kind DLL of $(stat -c %s "$dll") bytes with the host's imports and the four\
 exports, guide, picture and licence (version $version)"
