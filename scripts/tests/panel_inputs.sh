#!/usr/bin/env bash
# The panel tool given inputs it cannot read and targets it must not
# replace, as a user runs it: its exit code, its message, and the files
# afterwards.
#   panel_inputs.sh [--windows] TOOL [ARGS...]
# TOOL ARGS... runs proxa_panel (under Wine: bash scripts/wine-run.sh
# proxa_panel.exe). With --windows only what Windows has is tried: Wine's
# programs get no standard input, and FIFOs, devices and file size limits
# are POSIX things.
set -uo pipefail

windows=false
if [ "${1:-}" = --windows ]; then
  windows=true
  shift
fi
if [ $# -lt 1 ]; then
  echo "usage: $0 [--windows] TOOL [ARGS...]" >&2
  exit 2
fi
tool=("$@")

. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
in_work_folder inputs
cd "$work" || exit 1

# run NAME EXPECTED_CODE PATTERN [ARGS...]: the tool's output (both streams)
# must match the extended regular expression PATTERN.
run() {
  local name="$1" code="$2" pattern="$3"
  shift 3
  local output status
  output="$(timeout 60 "${tool[@]}" "$@" 2>&1 </dev/null)"
  status=$?
  check "$name" "$code" "$pattern" "$status" "$output"
}

check() {
  local name="$1" code="$2" pattern="$3" status="$4"
  local output="${5//$'\r'/}"  # Windows programs end their lines with CR LF
  [ "$status" -eq "$code" ] || fail "$name: exit code $status, expected $code; output:"$'\n'"$output"
  grep -Eq -- "$pattern" <<<"$output" || fail "$name: no line matches /$pattern/ in:"$'\n'"$output"
}

listing() { LC_ALL=C ls -A "$1"; }

mkdir folder
printf 'vessel A\nopen A\n' >scene.pnl
printf '' >empty.pnl

# Inputs that cannot be read: the reason, and exit code 1.
run script-is-a-folder 1 "^proxa_panel: cannot read folder: Is a directory$" folder
run script-missing 1 "^proxa_panel: cannot read none.pnl: No such file or directory$" none.pnl
run load-a-folder 1 "^proxa_panel: cannot read .*folder: Is a directory$" --load folder empty.pnl
run load-missing 1 "^proxa_panel: cannot read .*none.scn: No such file or directory$" --load none.scn empty.pnl

# A path for --load is taken as it is: runs of spaces and a word starting
# with '#' are part of it.
mkdir "two  spaces"
printf 'BEGIN_SCENE\nVESSEL A\nVESSEL B\nEND_SCENE\nBEGIN_MFD 256 256 ProxaMFD A\nVESSEL B\nMODE 2\nEND_MFD\n' \
  >"two  spaces/#1 scene.scn"
printf 'state\n' >state.pnl
run load-odd-path 0 "^target B, remote 2 Surface, browsing$" --load "two  spaces/#1 scene.scn" state.pnl

# A folder where a file is to go is refused and stays; nothing is left
# beside it.
mkdir out
mkdir out/taken.scn out/taken.png
printf 'vessel A\nopen A\nsave taken.scn\n' >save-folder.pnl
run save-onto-a-folder 1 "^save-folder.pnl:3: cannot write out/taken.scn: it is a folder, not a regular file$" \
  --dir out save-folder.pnl
printf 'vessel A\nopen A\npicture taken.png\n' >picture-folder.pnl
run picture-onto-a-folder 1 "^picture-folder.pnl:3: cannot write out/taken.png: it is a folder, not a regular file$" \
  --dir out picture-folder.pnl
[ "$(listing out)" = "$(printf 'taken.png\ntaken.scn')" ] || fail "out/ holds"$'\n'"$(listing out)"

# Files with the names earlier versions wrote to first are not touched.
mkdir kept
printf 'mine' >kept/p.png.partial
printf 'mine' >kept/s.scn.tmp
printf 'vessel A\nopen A\npicture p.png\nsave s.scn\n' >write.pnl
run old-temporary-names 0 "s.scn$" --dir kept write.pnl
[ "$(cat kept/p.png.partial)$(cat kept/s.scn.tmp)" = minemine ] || fail "a file at an old temporary name changed"
[ "$(listing kept)" = "$(printf 'p.png\np.png.partial\ns.scn\ns.scn.tmp')" ] || fail "kept/ holds"$'\n'"$(listing kept)"

# A link: the file it points to is replaced, the link stays.
mkdir linked
printf 'old' >linked/real.scn
ln -s real.scn linked/link.scn
printf 'vessel Linked\nsave link.scn\n' >link.pnl
run save-through-a-link 0 "link.scn$" --dir linked link.pnl
[ -L linked/link.scn ] || fail "linked/link.scn is no longer a link"
grep -q "VESSEL Linked" linked/real.scn || fail "the file the link points to was not written"
[ "$(listing linked)" = "$(printf 'link.scn\nreal.scn')" ] || fail "linked/ holds"$'\n'"$(listing linked)"

if ! $windows; then
  # Standard input that is a folder, a file that fails to read, a device
  # that never ends.
  output="$(timeout 60 "${tool[@]}" - 2>&1 <folder)"
  check stdin-is-a-folder 1 "^proxa_panel: cannot read standard input: Is a directory$" $? "$output"
  run script-fails-to-read 1 "^cannot read /proc/self/mem: Input/output error$" /proc/self/mem
  run script-never-ends 1 "^/dev/zero:1: the line is longer than 1048576 characters$" /dev/zero
  run load-fails-to-read 1 "^proxa_panel: cannot read /proc/self/mem: Input/output error$" \
    --load /proc/self/mem empty.pnl
  run load-never-ends 1 "^proxa_panel: cannot read /dev/zero: it is larger than 64 MiB$" --load /dev/zero empty.pnl

  # A FIFO, and a device like /dev/full made here (only root can), are
  # refused and stay what they are.
  mkdir odd
  mkfifo odd/pipe.scn
  printf 'vessel A\nsave pipe.scn\n' >fifo.pnl
  run save-onto-a-fifo 1 "^fifo.pnl:2: cannot write odd/pipe.scn: it is a FIFO, not a regular file$" --dir odd fifo.pnl
  [ -p odd/pipe.scn ] || fail "odd/pipe.scn is no longer a FIFO"
  if mknod odd/full.png c 1 7 2>/dev/null; then
    printf 'vessel A\nopen A\npicture full.png\n' >device.pnl
    run picture-onto-a-device 1 "^device.pnl:3: cannot write odd/full.png: it is a device, not a regular file$" \
      --dir odd device.pnl
    [ -c odd/full.png ] || fail "odd/full.png is no longer a device"
  fi

  # A write that fails part way, past a file size limit that root is held
  # to as well: the old picture stays whole, nothing is left beside it.
  mkdir limited
  printf 'vessel A\nopen A\npicture p.png\n' >picture.pnl
  run first-picture 0 "p.png$" --dir limited picture.pnl
  cp limited/p.png before.png
  printf 'vessel A\nopen A\nbutton 0\npicture p.png\n' >again.pnl
  output="$(ulimit -f 1 && timeout 60 "${tool[@]}" --dir limited again.pnl 2>&1 </dev/null)"
  check write-fails 1 "^again.pnl:4: cannot write limited/p.png: File too large$" $? "$output"
  cmp -s before.png limited/p.png || fail "the picture changed after a failed write"
  [ "$(listing limited)" = p.png ] || fail "limited/ holds"$'\n'"$(listing limited)"
fi

finish "panel inputs: all checks passed"
