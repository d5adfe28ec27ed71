#!/usr/bin/env bash
# Gives what root left in the named folders back to the user who called
# sudo, and nothing else: no symbolic link is followed (a Wine prefix in
# build/ links to / and into /root), not even a named folder that is itself
# a link, and no other file system is entered.
#   give-back.sh UID GID FOLDER...
set -u

if [ $# -lt 3 ]; then
  echo "usage: $0 UID GID FOLDER..." >&2
  exit 2
fi
owner="$1:$2"
shift 2
# -execdir runs chown inside each folder that find entered itself, so a
# folder swapped for a link while find walks cannot lead chown outside; it
# wants a PATH with no relative folders.
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
status=0
for folder in "$@"; do
  if [ -L "$folder" ] || [ ! -d "$folder" ]; then
    continue
  fi
  find -P "$folder" -xdev -user 0 -execdir chown -h "$owner" {} + || status=1
done
exit "$status"
