#!/usr/bin/env bash
# Makes the Wine prefix that the Windows test programs run in, a 32-bit one
# unless PROXA_WINEARCH is win64:
#   scripts/wine-prefix.sh PREFIX
# Does nothing when PREFIX is already complete. Safe to run from many
# processes at once: the first one builds the prefix, the rest wait for it.
set -euo pipefail

if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: $0 PREFIX" >&2
  exit 2
fi

mkdir -p "$(dirname "$1")"
prefix="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
stamp="$prefix/.proxa-prefix-complete"

# Complete, and for the Wine there is now: the stamp holds its version.
complete() {
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$(wine --version)" ]
}

# Nearly all of a fresh prefix is copies of Wine's own DLLs and programs (a
# win64 one has both kinds): each becomes a link to Wine's file, which keeps
# a prefix near 100 MB instead of 0.6 or 1.3 GB. The folders are where
# Debian and Wine's own builds put them.
link_wine_files() {
  local -A wine_files=()
  local d f name target
  for d in /usr/lib/*/wine/*-windows /usr/lib/wine/*-windows /usr/lib64/wine/*-windows \
    /usr/lib32/wine/*-windows /usr/local/lib/wine/*-windows /opt/wine*/lib*/wine/*-windows; do
    [ -d "$d" ] || continue
    for f in "$d"/*; do
      name="$(basename "$f")"
      wine_files[$name]+="$f"$'\n'
    done
  done
  while IFS= read -r -d '' f; do
    name="$(basename "$f")"
    [ -n "${wine_files[$name]:-}" ] || continue
    while IFS= read -r target; do
      if [ -n "$target" ] && cmp -s "$f" "$target"; then
        ln -sf "$target" "$f"
        break
      fi
    done <<<"${wine_files[$name]}"
  done < <(find "$prefix/drive_c" -type f -size +16k -print0)
}

complete && exit 0

export WINEPREFIX="$prefix"
export WINEARCH="${PROXA_WINEARCH:-win32}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko: nothing asks to download them, and nothing needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# The lock lives beside the prefix, so that removing a half-made prefix does
# not remove the lock that others wait on.
exec 9>"$prefix.lock"
flock 9
complete && exit 0

# Every Wine process below runs with fd 9 closed: a wineserver that kept it
# would hold the lock long after this script is done.
{
  if [ -e "$prefix" ]; then
    # Left over from an interrupted run, or made by another Wine: start
    # again from nothing (its links go, never what they point to).
    wineserver -k 2>/dev/null || true
    rm -rf "$prefix"
  fi

  echo "Making Wine prefix $prefix" >&2
  start=$(date +%s)
  # Wine's own helpers keep whatever they inherit open; give them files, not
  # the caller's pipes, so that no caller waits on them.
  log="$prefix.log"
  if ! wineboot -i </dev/null >"$log" 2>&1; then
    echo "wineboot failed; its output:" >&2
    cat "$log" >&2
    exit 1
  fi

  # Debian's Wine does not look in fonts-wine's folder; with these fonts the
  # default DC font is Wine's bitmap System font, so text pixels are stable.
  fonts="$prefix/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  if ! compgen -G "/usr/share/wine/fonts/*" >/dev/null; then
    echo "No fonts in /usr/share/wine/fonts (is fonts-wine installed?)" >&2
    exit 1
  fi
  cp -f /usr/share/wine/fonts/* "$fonts/"

  wineserver -w </dev/null >>"$log" 2>&1
  link_wine_files
  # Wine must never update the prefix in place: that would write through
  # the links into its own files. Another Wine makes it anew instead.
  echo disable >"$prefix/.update-timestamp"
  wine --version >"$stamp"
  echo "Wine prefix ready in $(( $(date +%s) - start )) s" >&2
} 9>&-
