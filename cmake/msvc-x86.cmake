# The module for the 32-bit host (Orbiter.exe, i686) in its own ABI.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(PROXA_MSVC_TARGET i686-pc-windows-msvc)
set(PROXA_MSVC_MACHINE x86)
set(PROXA_DLLTOOL_MACHINE i386)
set(PROXA_MSVC_ARCH x86)
set(PROXA_WINEARCH win32)
include(${CMAKE_CURRENT_LIST_DIR}/msvc-toolchain.cmake)
