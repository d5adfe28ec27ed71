# What the test scripts share, read with ". checks.sh": a work folder of
# their own, removed when the script ends, and a count of failed checks.

# in_work_folder NAME: makes $work (NAME tells whose it is) and removes it
# with all it holds at exit.
in_work_folder() {
  work="$(mktemp -d "${TMPDIR:-/tmp}/proxa-$1.XXXXXX")" || exit 1
  trap 'rm -rf "$work"' EXIT
}

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# finish LINE: exit 1 with the number of failed checks, or print LINE.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "$1"
}
