#!/usr/bin/env bash
# scripts/give-back.sh run as root on a scratch build/ that holds what a Wine
# prefix holds: links to a file and a folder outside, a dangling link, and a
# dist/ that is itself a link. What lies inside build/ goes to a throwaway
# user; every link's target keeps its owner.
#   give_back_test.sh GIVE_BACK_SH
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 GIVE_BACK_SH" >&2
  exit 2
fi
give_back="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
if [ "$(id -u)" -ne 0 ]; then
  echo "give-back: needs root to hand files to another user; skipped"
  exit 77
fi

. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
in_work_folder give-back
user=54321
group=54322
checkout="$work/checkout"
outside="$work/outside"
mkdir -p "$checkout/build/wine/dosdevices" "$outside/folder"
touch "$outside/file" "$outside/folder/inner" "$checkout/build/made-by-root"
ln -s "$outside" "$checkout/build/wine/dosdevices/z:"
ln -s "$outside/file" "$checkout/build/file-link"
ln -s "$outside/folder" "$checkout/build/folder-link"
ln -s "$work/nowhere" "$checkout/build/dangling"
ln -s "$outside/folder" "$checkout/dist"

(cd "$checkout" && bash "$give_back" "$user" "$group" build dist) ||
  fail "give-back.sh ended with status $?"

# owner_is WANT PATH: the owner of PATH itself (a link is not followed).
owner_is() {
  local got
  got="$(stat -c %u:%g "$2")"
  [ "$got" = "$1" ] || fail "$2 belongs to $got, not $1"
}
for inside in build build/made-by-root build/wine build/wine/dosdevices \
  build/wine/dosdevices/z: build/file-link build/folder-link build/dangling; do
  owner_is "$user:$group" "$checkout/$inside"
done
for target in "$outside" "$outside/file" "$outside/folder" \
  "$outside/folder/inner" "$work" "$checkout/dist"; do
  owner_is 0:0 "$target"
done

finish "give-back: only what lies in build/ changed hands, no link followed"
