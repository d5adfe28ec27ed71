#!/usr/bin/env bash
# Checks that a program exports every name of an import .def:
#   check_conformance_exports.sh PROGRAM DEF
# The conformance host's own declarations give these names when compiled;
# the module's import library is made from the .def. Both must agree.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 PROGRAM DEF" >&2
  exit 2
fi
program="$1" def="$2"

exported="$(llvm-readobj-14 --coff-exports "$program" | sed -n 's/^ *Name: \(..*\)$/\1/p' | LC_ALL=C sort -u)"
wanted="$(sed -e 's/;.*//' "$def" | awk 'listing && NF { print $1 } $1 == "EXPORTS" { listing = 1 }' | LC_ALL=C sort -u)"
missing="$(LC_ALL=C comm -13 <(echo "$exported") <(echo "$wanted"))"

if [ -n "$missing" ]; then
  echo "FAIL: $(basename "$program") does not export these names of $(basename "$def"):" >&2
  echo "$missing" >&2
  exit 1
fi
echo "$(basename "$program") exports all $(echo "$wanted" | wc -l) names of $(basename "$def")" \
  "(and $(LC_ALL=C comm -23 <(echo "$exported") <(echo "$wanted") | wc -l) more of its classes)"
