#!/usr/bin/env bash
# Installs the Debian packages that one set of builds needs:
#   setup.sh native   the native tree: the bench tool, its demo, the tests
#   setup.sh all      also the Windows builds (the mingw one, in which the
#                     test suite runs, and the Microsoft-ABI one of the
#                     shipped DLL), the fuzzers and the format check
# Does nothing when they are all there. Otherwise root installs them; any
# other user has them installed through sudo, or without sudo is told the
# apt line to run. Where there is no dpkg or apt it names what is needed.
set -euo pipefail

set_name="${1:-}"

# What the native configure requires (cmake/Dependencies.cmake,
# tools/CMakeLists.txt) and the font the pictures are drawn with.
native=(
  cmake ninja-build g++
  googletest libbenchmark-dev
  libfreetype-dev fonts-dejavu-core libstb-dev libedit-dev
)
rest=(
  clang libclang-rt-14-dev libgtest-dev
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686
  clang-14 lld-14 llvm-14 clang-format-14
  wine wine32:i386 wine64 fonts-wine
  zip unzip python3
)

case "$set_name" in
  native) packages=("${native[@]}") ;;
  all) packages=("${native[@]}" "${rest[@]}") ;;
  *)
    echo "usage: $0 native|all" >&2
    exit 2
    ;;
esac

if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
  echo "setup.sh installs Debian packages, and this system has no dpkg-query or apt-get." >&2
  echo "Install these yourself (Debian's names):" >&2
  echo "  ${native[*]}" >&2
  echo "That is CMake 3.23 or later, Ninja, a C++20 g++, GoogleTest's sources in /usr/src/googletest," >&2
  echo "Google Benchmark, FreeType, libedit, stb_image_write.h in /usr/include/stb and DejaVu Sans." >&2
  if [ "$set_name" = all ]; then
    echo "For the Windows builds, the fuzzers and the format check also:" >&2
    echo "  ${rest[*]}" >&2
    echo "That is clang with its sanitizer runtime, mingw-w64's i686 g++ with posix threads," >&2
    echo "LLVM 14 (clang-14, lld-14, llvm-14, clang-format-14), Wine with 32- and 64-bit support" >&2
    echo "and its fonts, zip and unzip, and Python 3 (the guide's HTML)." >&2
  fi
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

needs_i386=0
for p in "${missing[@]}"; do
  case "$p" in *:i386) needs_i386=1 ;; esac
done
if [ $needs_i386 -eq 1 ] && dpkg --print-foreign-architectures | grep -qx i386; then
  needs_i386=0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run as root:" >&2
  [ $needs_i386 -eq 1 ] && echo "  dpkg --add-architecture i386 &&" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
[ $needs_i386 -eq 1 ] && "${as_root[@]}" dpkg --add-architecture i386
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
