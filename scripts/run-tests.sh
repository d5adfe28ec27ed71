#!/usr/bin/env bash
# Runs every part of the test suite, each even when an earlier one failed,
# and ends with one line that counts what ran and what failed:
#   run-tests.sh PART...      (each PART a make target, e.g. ci-native-asan)
# A part's tests are counted from ctest's summary; a part without one (the
# package check) counts as one check. Exits non-zero when anything failed.
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

total=0
failed=0
broken=()
for part in "$@"; do
  log="$(mktemp "${TMPDIR:-/tmp}/proxa-test-$part.XXXXXX")"
  make --no-print-directory "$part" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  # "100% tests passed, 0 tests failed out of 138", once per ctest run.
  ran=0 bad=0
  while read -r fails outof; do
    ran=$((ran + outof)) bad=$((bad + fails))
  done < <(sed -n 's/.* \([0-9][0-9]*\) tests failed out of \([0-9][0-9]*\).*/\1 \2/p' "$log")
  rm -f "$log"
  if [ "$ran" -eq 0 ]; then
    ran=1
    [ "$status" -ne 0 ] && bad=1
  elif [ "$status" -ne 0 ] && [ "$bad" -eq 0 ]; then
    # The part failed outside its tests (a build error, say).
    bad=1
  fi
  total=$((total + ran)) failed=$((failed + bad))
  [ "$status" -ne 0 ] && broken+=("$part")
done

if [ ${#broken[@]} -eq 0 ]; then
  echo "make test: $total tests and checks in $# parts, all passed"
else
  echo "make test: $total tests and checks in $# parts, $failed failed (in ${broken[*]})"
  exit 1
fi
