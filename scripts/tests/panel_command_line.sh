#!/usr/bin/env bash
# The panel tool's command line as a user meets it: --version, --help, the
# messages for options it does not know or that lack their value, and a
# script given on standard input.
#   panel_command_line.sh VERSION TOOL [ARGS...]
# TOOL ARGS... runs proxa_panel (under Wine: bash scripts/wine-run.sh
# proxa_panel.exe); VERSION is the build's.
set -uo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 VERSION TOOL [ARGS...]" >&2
  exit 2
fi
version="$1"
shift
tool=("$@")

. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
in_work_folder command-line
cd "$work" || exit 1

# expect NAME CODE OUTPUT INPUT [ARGS...]: the tool, given the file INPUT
# as standard input, must end with CODE and print exactly OUTPUT (both
# streams; \n between lines).
expect() {
  local name="$1" code="$2" expected input="$4"
  expected="$(printf '%b' "$3")"
  shift 4
  local output status
  output="$(timeout 60 "${tool[@]}" "$@" 2>&1 <"$input")"
  status=$?
  output="${output//$'\r'/}"  # Windows programs end their lines with CR LF
  [ "$status" -eq "$code" ] || fail "$name: exit code $status, expected $code; output:"$'\n'"$output"
  [ "$output" = "$expected" ] || fail "$name: output"$'\n'"$output"$'\n'"instead of"$'\n'"$expected"
}

pointer="proxa_panel --help shows how to run it"
expect version 0 "proxa_panel $version" /dev/null --version
expect unknown-option 2 "proxa_panel: unknown option --bogus\n$pointer" /dev/null --bogus
expect unknown-short-option 2 "proxa_panel: unknown option -x\n$pointer" /dev/null -x script.pnl
expect dir-without-folder 2 "proxa_panel: --dir needs a folder\n$pointer" /dev/null --dir
expect load-without-file 2 "proxa_panel: --load needs a scenario file\n$pointer" /dev/null script.pnl --load
expect two-scripts 2 "proxa_panel: one script at a time: a.pnl and b.pnl\n$pointer" /dev/null a.pnl b.pnl

# --help: the usage, every command, the events and key names.
help="$(timeout 60 "${tool[@]}" --help 2>&1 </dev/null)"
status=$?
[ "$status" -eq 0 ] || fail "help: exit code $status"
for word in "usage: proxa_panel" --version "  mfds " "right-press (0x02)" "key 1 is 0x02" pgdn; do
  grep -qF -- "$word" <<<"$help" || fail "help: no \"$word\" in"$'\n'"$help"
done

# A folder for the files that cannot be made is reported before anything
# runs.
printf 'in the way' >taken
printf 'vessel A\n' >script.pnl
output="$(timeout 60 "${tool[@]}" --dir taken/out script.pnl 2>&1 </dev/null)"
status=$?
[ "$status" -eq 1 ] || fail "dir-cannot-be-made: exit code $status; output:"$'\n'"$output"
grep -q "^proxa_panel: cannot make the folder taken/out: " <<<"${output//$'\r'/}" ||
  fail "dir-cannot-be-made: output"$'\n'"$output"

# A script on standard input runs, with no prompt and no greeting.
printf 'vessel A\nvessel B\nopen B 320x240\nbutton 0\nbutton 4\nkey 1\n' >input.pnl
expect script-on-stdin 0 "vessel A added (1 vessel)
vessel B added (2 vessels)
mfd 1: ProxaMFD on B, 320x240
mfd 1: target B, remote 1 Orbit, browsing; button 0 press: used by the mirror
mfd 1: target B, remote 1 Orbit, committed; button 4 press: used by the mirror
mfd 1: target B, remote 1 Orbit, committed; key 1: passed on, the remote used it" input.pnl -
# Quiet, a script prints what it asks for and nothing else.
printf 'vessel A\nopen A\nbutton 4\nstate\n' >quiet.pnl
expect quiet-script 0 "mfd 1 on A: ProxaMFD, the mode's display, cockpit Left, keys with left Shift
target A, remote 1 Orbit, committed
labels: 0 P0+, 1 PG-, 2 REF, 3 TGT, 4 ZM+, 5 ZM-" /dev/null --quiet quiet.pnl
printf 'vessel A\nopen A 100\nvessel Later\n' >bad-size.pnl
expect bad-size-on-stdin 1 'vessel A added (1 vessel)\n<stdin>:2: size "100" is not WIDTHxHEIGHT, such as 320x240' bad-size.pnl -

# A command one slip away is named; source runs a script with its own lines.
printf 'vessel A\nstat\n' >slip.pnl
expect slip-on-stdin 1 'vessel A added (1 vessel)\n<stdin>:2: unknown command "stat" (did you mean state?)' slip.pnl -
printf 'vessel A\nfly\n' >inner.pnl
printf 'source inner.pnl\nvessel Later\n' >outer.pnl
expect source-on-stdin 1 'vessel A added (1 vessel)\ninner.pnl:2: unknown command "fly" (try help)\n<stdin>:1: the script inner.pnl stopped' outer.pnl -

# --load with --dir: a bare name is in the folder, as for the commands.
mkdir -p folder
printf 'BEGIN_SCENE\nVESSEL Kept\nEND_SCENE\n' >folder/bare.scene
expect load-bare-name-in-dir 0 "loaded: folder/bare.scene, 1 vessel, 0 MFDs" /dev/null --dir folder --load bare.scene -

# make demo passes any path to the tool as one word: blanks and a quote in
# the scenario's name, and in the folder made of it. Run as make prints it,
# with this tool, from here.
mkdir -p "odd dir/tools"
cp "$repo/tools/scenario_demo.pnl" "odd dir/tools/"
cp "$repo/scenarios/station.scn" "odd dir/my station's.scn"
demo="$(make -s --no-print-directory -n -C "$repo" demo SCENARIO="my station's.scn" |
  sed -n '/^build\/native\/bin\/proxa_panel /,$p')"
printf -v runner '%q ' "${tool[@]}"
output="$(cd "odd dir" && eval "$runner${demo#build/native/bin/proxa_panel }" 2>&1 </dev/null)"
status=$?
[ "$status" -eq 0 ] || fail "demo-odd-path: exit code $status for"$'\n'"$demo"$'\n'"$output"
[ -f "odd dir/build/demo-my station's/contact-sheet.png" ] ||
  fail "demo-odd-path: no contact sheet in build/demo-my station's for"$'\n'"$demo"$'\n'"$output"

# Names from a file reach the terminal with their control characters
# escaped: a vessel named ESC [2J does not clear it.
printf 'BEGIN_SCENE\n  VESSEL A\033[2JB\nEND_SCENE\nBEGIN_MFD 256 256 ProxaMFD A\033[2JB\nEND_MFD\n' >named.scene
printf 'load named.scene\nmfds\nstate\nfocus nobody\033[2J\n' >named.pnl
output="$(timeout 60 "${tool[@]}" named.pnl 2>&1 </dev/null)"
status=$?
output="${output//$'\r'/}"
[ "$status" -eq 1 ] || fail "escaped-names: exit code $status; output:"$'\n'"$output"
[[ "$output" != *$'\033'* ]] || fail "escaped-names: an ESC reached the terminal in"$'\n'"$output"
for line in '* mfd 1 (cockpit Left): A\e[2JB, 256x256, ProxaMFD' 'mfd 1 on A\e[2JB: ProxaMFD' \
  'named.pnl:4: no vessel named nobody\e[2J'; do
  grep -qF -- "$line" <<<"$output" || fail "escaped-names: no \"$line\" in"$'\n'"$output"
done

finish "panel command line: all checks passed"
