#!/usr/bin/env bash
# Runs one libFuzzer program from its seeds for a while:
#   run-fuzzer.sh FUZZER SEEDS FINDINGS SECONDS MERGE [DICTIONARY]
# What it finds on the way goes to a corpus of this run's own, removed
# afterwards, so that nothing grows from run to run. With MERGE 1 the inputs
# that reach new code are merged into SEEDS (kept small: only those). A
# finding is written to FINDINGS and fails the run; add it to SEEDS to have
# it replayed by every build.
set -euo pipefail

fuzzer="$1" seeds="$2" findings="$3" seconds="$4" merge="$5"
dictionary=()
[ $# -ge 6 ] && [ -n "$6" ] && dictionary=("-dict=$6")

work="$(mktemp -d "${TMPDIR:-/tmp}/proxa-fuzz.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$findings"

status=0
"$fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$findings/" "${dictionary[@]}" "$work" "$seeds" || status=$?
if [ "$status" -ne 0 ]; then
  echo "run-fuzzer.sh: $(basename "$fuzzer") found a fault; the input is in $findings" >&2
  exit "$status"
fi
if [ "$merge" = 1 ]; then
  "$fuzzer" -merge=1 "${dictionary[@]}" "$seeds" "$work"
fi
