#!/usr/bin/env bash
# A module that misuses the host, beside a copy of the panel tool: each
# misuse is told at once with where the run was, the run goes on, and it
# ends with exit status 3, from a script, standard input and --load alike.
#   panel_misuse.sh TOOL MODULE EDGES
# MODULE is a library that registers the ProxaMFD mode and hands a null
# surface to oapiGetDC on a press of button 0 and on reading its lines of a
# scenario; EDGES does the same as it is loaded and unloaded too.
set -uo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 TOOL MODULE EDGES" >&2
  exit 2
fi
tool="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
module="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
edges="$(cd "$(dirname "$3")" && pwd)/$(basename "$3")"
scenario="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scenarios/station.scn"

. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
in_work_folder misuse
cd "$work" || exit 1
# The tool loads the module beside itself.
cp "$tool" ./proxa_panel && cp "$module" ./ProxaMFD.so || exit 1

misuse="misuse of the host: oapiGetDC of a null surface: the host would give the 3-D view's DC"

# run NAME CODE INPUT [ARGS...]: the tool, given INPUT as standard input,
# must end with CODE; its output (both streams) is left in $output.
run() {
  local name="$1" code="$2" input="$3"
  shift 3
  output="$(timeout 60 ./proxa_panel "$@" 2>&1 <"$input")"
  local status=$?
  [ "$status" -eq "$code" ] || fail "$name: exit code $status, expected $code; output:"$'\n'"$output"
}

# has NAME LINE: the output holds LINE whole.
has() { grep -qxF -- "$2" <<<"$output" || fail "$1: no line \"$2\" in"$'\n'"$output"; }

printf 'vessel A\nopen A\nbutton 0\nvessel B\n' >walk.pnl
run script 3 /dev/null walk.pnl
has script "walk.pnl:3: $misuse"
has script "vessel B added (2 vessels)"
# Told before what the command goes on to print.
[ "$(grep -n -m1 -F "$misuse" <<<"$output" | cut -d: -f1)" -lt "$(grep -n -m1 -F 'button 0' <<<"$output" | cut -d: -f1)" ] ||
  fail "script: the misuse is told after the input's line:"$'\n'"$output"

run stdin 3 walk.pnl -
has stdin "<stdin>:3: $misuse"

# A fault after it stops the script; the status still tells the misuse.
printf 'vessel A\nopen A\nbutton 0\nfly\n' >fault.pnl
run fault 3 /dev/null fault.pnl
has fault "fault.pnl:4: unknown command \"fly\" (try help)"

# The scenario's two mirrors each read their lines.
run load 3 /dev/null --load "$scenario" -
[ "$(grep -cxF -- "--load $scenario: $misuse" <<<"$output")" -eq 2 ] || fail "load: not two misuses in"$'\n'"$output"

# Without a misuse the status is the script's own.
printf 'vessel A\nopen A\nbutton 1\n' >clean.pnl
run clean 0 /dev/null clean.pnl
[ -z "$(grep -F misuse <<<"$output")" ] || fail "clean: $output"

# Loading the module and the session's end are places of their own.
cp "$edges" ./ProxaMFD.so || exit 1
run edges 3 /dev/null clean.pnl
has edges "proxa_panel: loading the module: $misuse"
has edges "proxa_panel: the end of the session: $misuse"

finish "panel misuse: all checks passed"
