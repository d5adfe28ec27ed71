#!/usr/bin/env bash
# scripts/wine-run.sh with a wine of our own on PATH: what it passes on, when
# it runs the program again, what it takes for a crash, where it puts the
# prefix and when it makes none.
#   wine_run_test.sh WINE_RUN_SH
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 WINE_RUN_SH" >&2
  exit 2
fi
wine_run="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"

. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
in_work_folder wine-run
mkdir "$work/bin" "$work/prefix" "$work/run"
touch "$work/prefix/.proxa-prefix-complete" "$work/run/program.exe"

# Each run of this wine does what the next line of the plan says: "exit N"
# ends with exit code N, "signal S" dies by signal S, "crash N REPORT"
# writes Wine's report REPORT to standard error and ends with exit code N.
# It writes what it read from standard input after its arguments.
cat >"$work/bin/wine" <<'WINE'
#!/usr/bin/env bash
runs=$(($(cat "$FAKE_WINE_RUNS") + 1))
echo "$runs" >"$FAKE_WINE_RUNS"
input="$(cat)"
echo "out $runs: $*${input:+ <$input>}"
echo "err $runs" >&2
step="$(sed -n "${runs}p" "$FAKE_WINE_PLAN")"
case "$step" in
  exit\ *) exit "${step#exit }" ;;
  signal\ *) kill -s "${step#signal }" $$ ;;
  crash\ *)
    step="${step#crash }"
    echo "${step#* }" >&2
    exit "${step%% *}"
    ;;
  prefix) echo "prefix $WINEPREFIX"; exit 0 ;;
esac
echo "no step $runs in the plan" >&2
exit 99
WINE
chmod +x "$work/bin/wine"

# case NAME PLAN RUNS CODE ERRORS [INPUT]: wine-run.sh must run wine RUNS
# times and end with CODE; its output is the last run's, its errors exactly
# ERRORS (the last run's and its own lines; \n between lines). INPUT is
# what standard input is: nothing (/dev/null), "file" or "pipe", either
# holding the line "vessel A", which the program must then have read.
case_() {
  local name="$1" plan="$2" runs="$3" code="$4" errors input="${6:-}"
  errors="$(printf '%b' "$5")"
  printf '%b\n' "$plan" >"$work/plan"
  echo 0 >"$work/runs"
  echo "vessel A" >"$work/input"
  local stdout status expected="out $runs: program.exe one two words${input:+ <vessel A>}"
  run_() {
    (cd "$work/run" && PATH="$work/bin:$PATH" PROXA_WINEPREFIX="$work/prefix" FAKE_WINE_PLAN="$work/plan" \
      FAKE_WINE_RUNS="$work/runs" bash "$wine_run" program.exe one "two words" 2>"$work/stderr")
  }
  case "$input" in
    file) stdout="$(run_ <"$work/input")" ;;
    pipe) stdout="$(cat "$work/input" | run_)" ;;
    *) stdout="$(run_ </dev/null)" ;;
  esac
  status=$?
  [ "$status" -eq "$code" ] || fail "$name: exit code $status, expected $code"
  [ "$(cat "$work/runs")" -eq "$runs" ] || fail "$name: wine ran $(cat "$work/runs") times, expected $runs"
  [ "$stdout" = "$expected" ] || fail "$name: output '$stdout', expected '$expected'"
  [ "$(cat "$work/stderr")" = "$errors" ] ||
    fail "$name: errors"$'\n'"$(cat "$work/stderr")"$'\n'"instead of"$'\n'"$errors"
}

ulimit -c 0  # no core files from the deaths below
retry="wine-run.sh: wine died by signal"
case_ success "exit 0" 1 0 "err 1"
case_ failure "exit 1" 1 1 "err 1"
# Windows programs that crash end with such codes; so may any program.
case_ crash-code-0x94 "exit 148" 1 148 "err 1"
case_ crash-code-0xFD "exit 253" 1 253 "err 1"
case_ code-as-if-killed "exit 137" 1 137 "err 1"
case_ killed-then-fine "signal KILL\nexit 0" 2 0 "$retry 9; running program.exe once more\nerr 2"
case_ killed-then-failing "signal TERM\nexit 3" 2 3 "$retry 15; running program.exe once more\nerr 2"
case_ killed-twice "signal KILL\nsignal SEGV\nexit 0" 2 139 \
  "$retry 9; running program.exe once more\nerr 2\n$retry 11 again"

# Standard input goes on to the program; a file is given whole again to a
# second run, a pipe is read once and so never runs twice.
case_ file-input "exit 0" 1 0 "err 1" file
case_ pipe-input "exit 0" 1 0 "err 1" pipe
case_ file-input-killed "signal KILL\nexit 0" 2 0 "$retry 9; running program.exe once more\nerr 2" file
case_ pipe-input-killed "signal KILL\nexit 0" 1 137 \
  "err 1\n$retry 9; not run again, its standard input was a pipe, read once" pipe

# Wine's reports of a crash that nothing handled (as Wine 8 writes them)
# fail the run even when the exit code is 0; an exit code that says so
# already is kept.
fault="wine: Unhandled page fault on read access to 00000000 at address 00401628 (thread 0024), starting debugger..."
overflow="wine: Unhandled stack overflow at address 004025F3 (thread 0110), starting debugger..."
raised="wine: Unhandled exception 0xe0000001 in thread 24 at address 7B012866 (thread 0024), starting debugger..."
debugger="Unhandled exception: page fault on read access to 0x00000000 in 32-bit code (0x00401628)."
crashed="wine-run.sh: program.exe crashed"
case_ page-fault-code-0 "crash 0 $fault" 1 1 "err 1\n$fault\n$crashed (exit code 0): $fault"
case_ stack-overflow-code-0 "crash 0 $overflow" 1 1 "err 1\n$overflow\n$crashed (exit code 0): $overflow"
case_ exception-code-3 "crash 3 $raised" 1 3 "err 1\n$raised\n$crashed (exit code 3): $raised"
case_ debugger-report "crash 0 $debugger" 1 1 "err 1\n$debugger\n$crashed (exit code 0): $debugger"
# The same words inside a program's own line are no report of Wine's.
case_ words-in-a-line "crash 0 test: wine: Unhandled page fault is what we look for" 1 0 \
  "err 1\ntest: wine: Unhandled page fault is what we look for"

# A program that is not there: a message naming the preset to build, and
# no Wine run and no prefix made, in the current folder or anywhere else.
mkdir "$work/fresh" "$work/cache"
missing_out="$(cd "$work/fresh" && PATH="$work/bin:$PATH" XDG_CACHE_HOME="$work/cache" FAKE_WINE_PLAN=/dev/null \
  FAKE_WINE_RUNS="$work/runs" bash "$wine_run" build/windows/bin/proxa_panel.exe - 2>&1 </dev/null)"
status=$?
[ "$status" -eq 1 ] || fail "missing program: exit code $status, expected 1"
[ "$missing_out" = "wine-run.sh: build/windows/bin/proxa_panel.exe does not exist: run \`cmake --preset windows && cmake --build --preset windows\` first" ] ||
  fail "missing program: output '$missing_out'"
[ -z "$(ls -A "$work/fresh" "$work/cache" | grep -v ':$')" ] || fail "missing program: files were made"

# Where the prefix is: one of each kind beside the build trees, shared by
# all of them; outside any build tree in XDG_CACHE_HOME, never in the
# current folder; PROXA_WINEPREFIX wherever it says.
mkdir -p "$work/build/one/bin" "$work/build/two/deep/bin"
touch "$work/build/one/CMakeCache.txt" "$work/build/two/CMakeCache.txt"
cp "$work/run/program.exe" "$work/build/one/bin/"
cp "$work/run/program.exe" "$work/build/two/deep/bin/"
# prefix_case NAME PROGRAM WINEARCH PROXA_WINEPREFIX EXPECTED
prefix_case() {
  local name="$1" program="$2" arch="$3" given="$4" expected="$5" out
  mkdir -p "$expected"
  touch "$expected/.proxa-prefix-complete"
  printf 'prefix\n' >"$work/plan"
  echo 0 >"$work/runs"
  out="$(cd "$work/run" && env -u PROXA_WINEPREFIX -u PROXA_WINEARCH ${arch:+PROXA_WINEARCH=$arch} \
    ${given:+PROXA_WINEPREFIX=$given} PATH="$work/bin:$PATH" XDG_CACHE_HOME="$work/cache" \
    FAKE_WINE_PLAN="$work/plan" FAKE_WINE_RUNS="$work/runs" bash "$wine_run" "$program" 2>/dev/null </dev/null)"
  [ "$(tail -n1 <<<"$out")" = "prefix $expected" ] || fail "prefix $name: output '$out', expected 'prefix $expected'"
  [ "$(ls -A "$work/run")" = program.exe ] || fail "prefix $name: the current folder holds $(ls -A "$work/run")"
}
prefix_case outside-a-tree program.exe "" "" "$work/cache/proxa-mfd/wine/win32"
prefix_case outside-a-tree-64 program.exe win64 "" "$work/cache/proxa-mfd/wine/win64"
prefix_case first-tree "$work/build/one/bin/program.exe" "" "" "$work/build/wine/win32"
prefix_case second-tree-shares "$work/build/two/deep/bin/program.exe" win32 "" "$work/build/wine/win32"
prefix_case tree-64 "$work/build/one/bin/program.exe" win64 "" "$work/build/wine/win64"
prefix_case given "$work/build/one/bin/program.exe" win64 "$work/mine" "$work/mine"
[ -z "$(find "$work/build" -name wineprefix)" ] || fail "prefix: a prefix inside a build tree"

finish "wine-run.sh: all checks passed"
