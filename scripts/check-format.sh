#!/usr/bin/env bash
# Checks that every C++ file of the tree is laid out as .clang-format says,
# with clang-format-14; lists the files that are not, and fails if any is.
#   scripts/check-format.sh [FILE...]   (default: every tracked .cpp and .h)
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$formatter" > /dev/null; then
  echo "check-format: $formatter is not installed (apt-get install clang-format-14)" >&2
  exit 2
fi

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi

unformatted=()
for file in "${files[@]}"; do
  if ! "$formatter" --dry-run -Werror --style=file "$file" > /dev/null 2>&1; then
    unformatted+=("$file")
  fi
done

if [ ${#unformatted[@]} -gt 0 ]; then
  echo "check-format: ${#unformatted[@]} of ${#files[@]} files are not formatted:" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  echo "check-format: $formatter -i FILE... formats them" >&2
  exit 1
fi
echo "check-format: all ${#files[@]} files are formatted"
