#!/usr/bin/env bash
# Checks a package that scripts/package.sh wrote:
#   check_package.sh ZIP DLL GUIDE VERSION [ARCH]
# ARCH is x86 (the default) or x64. The zip holds exactly
# Modules/Plugin/ProxaMFD.dll, byte for byte the DLL given; Doc/ProxaMFD.md,
# the guide given; Doc/ProxaMFD.html, what scripts/guide_html.py makes of
# that guide (a page with a title, UTF-8, fetching nothing); the pictures
# the guide shows, Doc/ProxaMFD-browsing.png and Doc/ProxaMFD-committed.png,
# each a PNG and the same as the one beside GUIDE, every picture that the
# guide or the page names among them; and Doc/ProxaMFD-LICENSE.txt, the
# project's licence. The guide names VERSION at its top and has what a pilot
# needs: a quick start (install, the Modules tab, SEL or Shift+F1, the digit
# key, GO, and leaving by SEL, PWR and Shift+Esc), the buttons and keys
# while choosing and after GO, the simulator versions, requirements,
# installing and uninstalling, the scenario lines, the known limits, what
# was tested, troubleshooting, reporting a fault, the version, the licence
# and this version's changes. The DLL is a Windows library for ARCH without
# debug information whose version resource names VERSION and the copyright;
# it imports from Orbiter.exe exactly the names of
# host/imports/Orbiter_ARCH.def and otherwise only from the system's
# msvcrt.dll, gdi32.dll, user32.dll and kernel32.dll; it exports exactly
# InitModule, ExitModule, ModuleDate and GetModuleVersion, numbered from
# ordinal 1 with no empty slot, and no name anywhere is GNU-decorated; an
# x64 DLL has an exception table entry for every function that is not a leaf
# (check_dll_tables.sh).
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
pictures=(ProxaMFD-browsing.png ProxaMFD-committed.png)
expected="$( (printf '%s\n' Doc/ProxaMFD-LICENSE.txt Doc/ProxaMFD.html Doc/ProxaMFD.md Modules/Plugin/ProxaMFD.dll
              printf 'Doc/%s\n' "${pictures[@]}") | LC_ALL=C sort)"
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
  if tables="$(bash "$root/scripts/tests/check_dll_tables.sh" "$packed" "$arch" 2>&1)"; then
    echo "the DLL's tables: $tables"
  else
    fail "the DLL's tables:"$'\n'"$tables"
  fi
fi

doc="$work/Doc/ProxaMFD.md"
if [ -f "$doc" ]; then
  cmp -s "$doc" "$guide" || fail "Doc/ProxaMFD.md differs from $guide"
  grep -qx "Version $version .*" "$doc" || fail "the guide does not name version $version at its top"
  # The quick start, from its heading to the next one.
  quick="$(awk '/^## / { inside = $0 == "## Quick start" } inside' "$doc")"
  [ -n "$quick" ] || fail "the guide has no quick start"
  [ "$(grep -m1 '^## ' "$doc")" = "## Quick start" ] || fail "the quick start is not the guide's first section"
  while IFS='|' read -r what pattern; do
    echo "$quick" | grep -qE "$pattern" || fail "the quick start lacks $what"
  done <<'WANTED'
unzipping into the simulator's folder|into the simulator's folder
the Launchpad's Modules tab|\*\*Modules\*\* tab
the mode page by SEL|click \*\*SEL\*\*
the mode page by Shift+F1|press \*\*Shift\+F1\*\*
the left and right Shift|left Shift for the left MFD
ProxaMFD's key as a digit|key is a \*\*digit\*\*
the steps|\*\*SH\+\*\*
GO|\*\*GO\*\*
leaving by SEL|^ *- \*\*SEL\*\*
leaving by PWR|^ *- \*\*PWR\*\*
leaving by Shift+Esc|^ *- \*\*Shift\+Esc\*\*
WANTED
  # What a pilot looks for, each as the guide should say it.
  while IFS='|' read -r what pattern; do
    grep -qE "$pattern" "$doc" || fail "the guide lacks $what"
  done <<'WANTED'
which buttons and keys are the simulator's|^### The simulator's
the buttons while choosing|^### .*while you choose
the buttons after GO|^### .*after GO
the simulator versions|^## Simulator versions
the requirements|^## Requirements
the installation through the Launchpad's Modules tab|^## Installing|Launchpad.*\*\*Modules\*\* tab
uninstalling|^## Uninstalling
the scenario lines|^VESSEL <|^MODE <
the known limits|^## Known limits
what was tested|^## What was tested
troubleshooting|^## Troubleshooting
the mode missing from the mode page|^\*\*ProxaMFD is not on the MFD's mode page
the Modules tab lacking it|^\*\*The Modules tab lacks ProxaMFD
the wrong zip|^\*\*The wrong zip
the MFD seeming stuck after GO|^\*\*The MFD seems stuck after GO
reporting a fault|^## Reporting a fault
the version|^## Version
the licence|^## Licence
the change log|^## Changes
WANTED
  grep -qx "### $version" "$doc" || fail "the change log has no entry for $version"
  # ProxaMFD's five buttons, each with its label and key.
  for row in "1st left|SH+|S" "2nd left|SH-|A" "3rd left|MD+|N" "4th left|MD-|B" "5th left|GO|C"; do
    IFS='|' read -r place label key <<<"$row"
    grep -qF "| $place | $label | Shift+$key |" "$doc" || fail "the guide's buttons lack $label, $place, Shift+$key"
  done
  limits="$(awk '/^## / { inside = $0 == "## Known limits" } inside' "$doc")"
  for start_over in "on F8" "cockpit position" "every change of the vessel in focus" "PWR off and on"; do
    echo "$limits" | grep -q "$start_over" || fail "the known limits do not say ProxaMFD starts over $start_over"
  done
  tested="$(awk '/^## / { inside = $0 == "## What was tested" } inside' "$doc")"
  echo "$tested" | grep -q "under Wine" && echo "$tested" | grep -q '\*\*not\*\* run inside the simulator' ||
    fail "what was tested does not say: under Wine, not inside the simulator"
  report="$(awk '/^## / { inside = $0 == "## Reporting a fault" } inside' "$doc")"
  for part in "bug tracker" "version" "build" "scenario file" "what you pressed"; do
    echo "$report" | grep -q "$part" || fail "reporting a fault does not name: $part"
  done
  # Every picture the guide shows, by the file name beside it.
  named="$(grep -oE '!\[[^]]*\]\([^)]+\)' "$doc" | sed 's/.*(\(.*\))$/\1/' | LC_ALL=C sort -u)"
  [ "$named" = "$(printf '%s\n' "${pictures[@]}" | LC_ALL=C sort)" ] ||
    fail "the guide shows"$'\n'"$named"$'\n'"instead of"$'\n'"$(printf '%s\n' "${pictures[@]}")"
fi
page="$work/Doc/ProxaMFD.html"
if [ -f "$page" ] && [ -f "$doc" ]; then
  if python3 "$root/scripts/guide_html.py" "$doc" "$work/converted.html"; then
    cmp -s "$work/converted.html" "$page" ||
      fail "Doc/ProxaMFD.html is not what scripts/guide_html.py makes of Doc/ProxaMFD.md"
  else
    fail "scripts/guide_html.py cannot convert Doc/ProxaMFD.md"
  fi
  grep -q '<meta charset="utf-8">' "$page" || fail "Doc/ProxaMFD.html does not say it is UTF-8"
  grep -q '<title>ProxaMFD</title>' "$page" || fail "Doc/ProxaMFD.html has no title"
  grep -qiE '<(script|link|iframe)|(src|href)="(https?:)?//' "$page" && fail "Doc/ProxaMFD.html fetches something"
  # Every heading of the guide is one of the page's, and its tables are tables.
  while read -r heading; do
    grep -qE "<h[1-6] id=\"[^\"]*\">$(printf '%s' "$heading" | sed 's/[][\.*^$+?(){}|]/\\&/g')</h[1-6]>" "$page" ||
      fail "Doc/ProxaMFD.html lacks the heading $heading"
  done < <(sed -n 's/^#\{1,6\} \(.*\)$/\1/p' "$doc")
  [ "$(grep -c '^<table>$' "$page")" = "$(grep -c '^ *| *--- *|' "$doc")" ] ||
    fail "Doc/ProxaMFD.html has another number of tables than the guide"
  shown="$(grep -oE '<img src="[^"]*"' "$page" | sed 's/<img src="\(.*\)"/\1/' | LC_ALL=C sort -u)"
  [ "$shown" = "$(printf '%s\n' "${pictures[@]}" | LC_ALL=C sort)" ] ||
    fail "Doc/ProxaMFD.html shows"$'\n'"$shown"$'\n'"instead of"$'\n'"$(printf '%s\n' "${pictures[@]}")"
fi
for picture in "${pictures[@]}"; do
  packed_picture="$work/Doc/$picture"
  [ -f "$packed_picture" ] || continue
  [ "$(head -c 8 "$packed_picture" | od -An -t x1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "Doc/$picture is no PNG"
  cmp -s "$packed_picture" "$(dirname "$guide")/$picture" || fail "Doc/$picture differs from the one beside $guide"
done
licence="$work/Doc/ProxaMFD-LICENSE.txt"
if [ -f "$licence" ]; then
  grep -qx "MIT License" "$licence" && grep -q "^Copyright (c) " "$licence" || fail "the licence is not the MIT licence"
fi

finish "package $zip: layout, $kind DLL of $(stat -c %s "$dll") bytes with the host's imports and the four\
 exports, guide as Markdown and HTML, its ${#pictures[@]} pictures and licence (version $version)"
