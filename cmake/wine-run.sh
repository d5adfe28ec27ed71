#!/usr/bin/env bash
# Runs a 32-bit Windows program under Wine, for CTest and GoogleTest's test
# discovery:  wine-run.sh PROGRAM [ARGS...]
#
# The prefix is PROXA_WINEPREFIX when set, otherwise "wineprefix" in the
# build tree that holds PROGRAM (the nearest folder above it with a
# CMakeCache.txt), otherwise "wineprefix" in the current folder. It is made
# on first use.
set -uo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 PROGRAM [ARGS...]" >&2
  exit 2
fi

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program="$1"
shift

build_tree_of() {
  local d
  d="$(cd "$1" 2>/dev/null && pwd)" || return 1
  while [ -n "$d" ] && [ "$d" != / ]; do
    if [ -f "$d/CMakeCache.txt" ]; then
      echo "$d"
      return 0
    fi
    d="$(dirname "$d")"
  done
  return 1
}

if [ -n "${PROXA_WINEPREFIX:-}" ]; then
  prefix="$PROXA_WINEPREFIX"
elif tree="$(build_tree_of "$(dirname "$program")")"; then
  prefix="$tree/wineprefix"
else
  prefix="$PWD/wineprefix"
fi

export WINEPREFIX="$prefix"
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

if [ ! -f "$prefix/.proxa-prefix-complete" ]; then
  bash "$here/../scripts/wine-prefix.sh" "$prefix" </dev/null >&2 || exit 1
fi

# wineserver and Wine's other helpers outlive the program and keep every
# descriptor they inherit; given the caller's pipes they would make CTest
# wait for them. So the program writes to files, printed once it is done.
out="$(mktemp "${TMPDIR:-/tmp}/proxa-wine-out.XXXXXX")" || exit 1
err="$(mktemp "${TMPDIR:-/tmp}/proxa-wine-err.XXXXXX")" || { rm -f "$out"; exit 1; }

pid=
finish() {
  cat "$out"
  cat "$err" >&2
  rm -f "$out" "$err"
}
on_signal() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  finish
  exit "$1"
}
trap 'on_signal 143' TERM
trap 'on_signal 130' INT
trap 'on_signal 129' HUP

# A Windows program that crashes ends with an exit code that Wine gives it;
# a Linux signal (status above 128) means the wine process itself died, now
# and then as it shuts down after the program is done. That says nothing of
# the program, so it runs again, at most twice more.
for attempt in 1 2 3; do
  wine "$program" "$@" </dev/null >"$out" 2>"$err" 9>&- &
  pid=$!
  wait "$pid"
  status=$?
  # A signal to this script interrupts wait; its trap has run and exited.
  [ "$status" -gt 128 ] && [ "$attempt" -lt 3 ] || break
  echo "wine-run.sh: wine died by signal $((status - 128)); running $program again" >&2
done
finish
exit "$status"
