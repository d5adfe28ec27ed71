#!/usr/bin/env bash
# Checks the tables of a Microsoft-ABI build's DLL, from the file itself:
#   check_dll_tables.sh DLL x86|x64
# Its exports are numbered from ordinal 1 with no empty slot; on x64 its
# exception table (.pdata) is there, well-formed, and has an entry around
# every instruction that moves the stack pointer, that is around every
# function that is not a leaf. testsupport/pe_check.cpp does the checking,
# built here for this machine; llvm-objdump-14 gives it the instructions.
# The Launchpad's strings are there: 1000, the description, names the
# module; 1001 is its category.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 DLL x86|x64" >&2
  exit 2
fi
dll="$1" arch="$2"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

[ -f "$dll" ] || { echo "FAIL: no DLL at $dll" >&2; exit 1; }
in_work_folder dll-tables
g++ -std=c++20 -O1 -Wall -Wextra -Werror -I"$root" -o "$work/pe_check" \
  "$root/testsupport/pe_check.cpp" "$root/testsupport/pe_checks.cpp" "$root/testsupport/pe_reader.cpp"

case "$arch" in
  x86) "$work/pe_check" "$dll" ;;
  x64)
    command -v llvm-objdump-14 >/dev/null || { echo "FAIL: llvm-objdump-14 is missing (make setup)" >&2; exit 1; }
    llvm-objdump-14 -d --no-show-raw-insn "$dll" >"$work/disassembly.txt"
    "$work/pe_check" "$dll" "$work/disassembly.txt"
    ;;
  *) echo "unknown architecture '$arch' (x86 or x64)" >&2; exit 2 ;;
esac

description="$(python3 "$root/scripts/tests/dll_string.py" "$dll" 1000)" ||
  { echo "FAIL: the DLL has no string 1000, the Launchpad's description" >&2; exit 1; }
case "$description" in
  ProxaMFD:*MFD*) ;;
  *) echo "FAIL: string 1000, the Launchpad's description, is '$description'" >&2; exit 1 ;;
esac
category="$(python3 "$root/scripts/tests/dll_string.py" "$dll" 1001)" ||
  { echo "FAIL: the DLL has no string 1001, the Launchpad's category" >&2; exit 1; }
[ "$category" = Instruments ] || { echo "FAIL: string 1001, the Launchpad's category, is '$category'" >&2; exit 1; }
echo "Launchpad: \"$description\" under \"$category\""
