# The module for the 64-bit host (Orbiter.exe, x86_64) in its own ABI.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(PROXA_MSVC_TARGET x86_64-pc-windows-msvc)
set(PROXA_MSVC_MACHINE x64)
set(PROXA_DLLTOOL_MACHINE i386:x86-64)
set(PROXA_MSVC_ARCH x64)
# 64-bit programs run in a 64-bit Wine prefix.
set(PROXA_WINEARCH win64)
include(${CMAKE_CURRENT_LIST_DIR}/msvc-toolchain.cmake)
