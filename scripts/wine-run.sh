#!/usr/bin/env bash
# Runs a Windows program under Wine, for CTest and GoogleTest's test
# discovery, and for a person at a terminal:  wine-run.sh PROGRAM [ARGS...]
#
# The prefix is a 32-bit one unless PROXA_WINEARCH says win64 (64-bit
# programs need one; it runs 32-bit ones too).
#
# The prefix is PROXA_WINEPREFIX when set, otherwise wine/<arch> (win32 or
# win64) beside the build tree that holds PROGRAM (the nearest folder above
# it with a CMakeCache.txt): build/wine/win32 for every tree in build/, one
# prefix of each kind for all of them. Outside a build tree it is
# proxa-mfd/wine/<arch> in $XDG_CACHE_HOME (~/.cache). It is made on first
# use, and only for a PROGRAM that exists. wine is the one found on PATH.
#
# Standard input: when standard input, output and error are all a terminal,
# the program runs at that terminal (its prompt works). Otherwise standard
# input that is not a terminal (a file, a pipe) is passed on, and a terminal
# is not: a test that read it would wait for someone to type.
set -uo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 PROGRAM [ARGS...]" >&2
  exit 2
fi

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program="$1"
shift

if [ ! -f "$program" ]; then
  # build/PRESET/... names the preset that makes it.
  if [[ "$program" =~ (^|/)build/([^/]+)/ ]]; then
    preset="${BASH_REMATCH[2]}"
    echo "wine-run.sh: $program does not exist: run \`cmake --preset $preset && cmake --build --preset $preset\` first" >&2
  else
    echo "wine-run.sh: $program does not exist: build it first" >&2
  fi
  exit 1
fi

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

arch="${PROXA_WINEARCH:-win32}"
# Never in the sources, and each kind made once for all the build trees:
# making one takes 20 to 30 s.
if [ -n "${PROXA_WINEPREFIX:-}" ]; then
  prefix="$PROXA_WINEPREFIX"
elif tree="$(build_tree_of "$(dirname "$program")")"; then
  prefix="$(dirname "$tree")/wine/$arch"
elif [ -n "${XDG_CACHE_HOME:-}" ]; then
  prefix="$XDG_CACHE_HOME/proxa-mfd/wine/$arch"
elif [ -n "${HOME:-}" ]; then
  prefix="$HOME/.cache/proxa-mfd/wine/$arch"
else
  echo "wine-run.sh: $program is in no build tree and neither XDG_CACHE_HOME nor HOME is set:" \
    "set PROXA_WINEPREFIX to the folder for the Wine prefix" >&2
  exit 1
fi

export WINEPREFIX="$prefix"
export WINEARCH="$arch"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

if [ ! -f "$prefix/.proxa-prefix-complete" ]; then
  bash "$here/wine-prefix.sh" "$prefix" </dev/null >&2 || exit 1
fi

# A person at a terminal: Wine's console reads and edits the lines there.
# Wine's helpers keep the terminal open, which holds up no one.
if [ -t 0 ] && [ -t 1 ] && [ -t 2 ]; then
  wine "$program" "$@"
  exit $?
fi

# Standard input to pass on: a terminal is not, nor one that is closed. A
# file (or device) is opened anew for each run, from its start; a pipe or a
# socket is read once.
if [ -t 0 ] || ! { true <&0; } 2>/dev/null; then
  input=none
elif [ -p /dev/stdin ] || [ -S /dev/stdin ]; then
  input=stream
else
  input=file
fi

# wineserver and Wine's other helpers outlive the program and keep every
# descriptor they inherit; given the caller's pipes they would make CTest
# wait for them. So the program writes to files, printed once it is done.
out="$(mktemp "${TMPDIR:-/tmp}/proxa-wine-out.XXXXXX")" || exit 1
err="$(mktemp "${TMPDIR:-/tmp}/proxa-wine-err.XXXXXX")" || { rm -f "$out"; exit 1; }
ended="$(mktemp "${TMPDIR:-/tmp}/proxa-wine-status.XXXXXX")" || { rm -f "$out" "$err"; exit 1; }

pid=
finish() {
  cat "$out"
  cat "$err" >&2
  rm -f "$out" "$err" "$ended"
}
on_signal() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  finish
  exit "$1"
}
trap 'on_signal 143' TERM
trap 'on_signal 130' INT
trap 'on_signal 129' HUP

# Runs wine (found on PATH) once; how it ended goes to how and number.
run_wine() {
  : >"$ended"
  case "$input" in
    none) perl "$here/run-status.pl" "$ended" wine "$program" "$@" </dev/null >"$out" 2>"$err" 9>&- & ;;
    file) perl "$here/run-status.pl" "$ended" wine "$program" "$@" </dev/stdin >"$out" 2>"$err" 9>&- & ;;
    stream) perl "$here/run-status.pl" "$ended" wine "$program" "$@" <&0 >"$out" 2>"$err" 9>&- & ;;
  esac
  pid=$!
  wait "$pid"
  status=$?
  # A signal to this script interrupts wait; its trap has run and exited.
  how= number=
  read -r how number <"$ended"
}

# A Windows program ends with an exit code whatever happens to it (a crash
# too, often with one above 128), and that is passed on as it came. The
# wine process itself dying by a signal, now and then as it shuts down after
# the program is done, says nothing of the program: then, and only then, it
# runs once more, unless it was given a pipe, which the first run has read.
run_wine "$@"
if [ "$how" = signal ] && [ "$input" != stream ]; then
  echo "wine-run.sh: wine died by signal $number; running $program once more" >&2
  run_wine "$@"
fi

# Wine's own report of an exception that nothing handled, which it prints
# for a crash even when the exit code it then gives is 0.
crash="$(tr -d '\r' <"$err" | grep -m1 -E '^wine: Unhandled |^Unhandled exception: .* in [0-9]+-bit code')"

finish
case "$how" in
  exit)
    if [ -n "$crash" ]; then
      echo "wine-run.sh: $program crashed (exit code $number): $crash" >&2
      [ "$number" -ne 0 ] && exit "$number"
      exit 1
    fi
    exit "$number"
    ;;
  signal)
    if [ "$input" != stream ]; then
      echo "wine-run.sh: wine died by signal $number again" >&2
    else
      echo "wine-run.sh: wine died by signal $number; not run again, its standard input was a pipe, read once" >&2
    fi
    exit $((128 + number))
    ;;
  *)
    echo "wine-run.sh: no exit status for $program (the wrapper ended with $status)" >&2
    exit "$status"
    ;;
esac
