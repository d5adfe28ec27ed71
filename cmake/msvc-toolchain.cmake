# Common part of the Microsoft-ABI toolchains (msvc-x86.cmake,
# msvc-x64.cmake): clang and lld from LLVM 14, no Microsoft header, library
# or runtime. The including file sets PROXA_MSVC_TARGET (the clang target),
# PROXA_MSVC_MACHINE (lld-link's /machine), PROXA_DLLTOOL_MACHINE
# (llvm-dlltool's -m), PROXA_MSVC_ARCH (the suffix of the .def files) and
# PROXA_WINEARCH (the kind of Wine prefix its programs run in).
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET ${PROXA_MSVC_TARGET})
set(CMAKE_CXX_COMPILER_TARGET ${PROXA_MSVC_TARGET})
set(CMAKE_RC_COMPILER llvm-rc-14)
set(CMAKE_LINKER lld-link-14)
set(CMAKE_AR llvm-ar-14)
set(CMAKE_RANLIB llvm-ranlib-14)
set(PROXA_DLLTOOL llvm-dlltool-14)

# Only clang's own freestanding headers (stdint.h, stddef.h, limits.h); no
# C++ exceptions, since nothing here could unwind them. Static locals need no
# guard: the host calls on one thread.
set(CMAKE_C_FLAGS_INIT "-ffreestanding")
set(CMAKE_CXX_FLAGS_INIT "-ffreestanding -fno-exceptions -fno-threadsafe-statics")
# On x64 the system walks the stack through a function only by its entry in
# the image's exception table (.pdata, .xdata): an exception or crash report
# passing through the module needs one for every function that is not a
# leaf. clang leaves them out under -ffreestanding with -fno-exceptions
# unless asked. The 32-bit ABI walks frames without tables.
if(PROXA_MSVC_MACHINE STREQUAL "x64")
  string(APPEND CMAKE_C_FLAGS_INIT " -fasynchronous-unwind-tables")
  string(APPEND CMAKE_CXX_FLAGS_INIT " -fasynchronous-unwind-tables")
endif()
# No runtime library is linked, so none is named to the compiler either.
set(CMAKE_MSVC_RUNTIME_LIBRARY "")

# Nothing links without the project's own start-up code: CMake's checks only
# compile.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
# lld-link is called directly, with no default libraries.
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/msvc-rules.cmake)
# The programs run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)

# The top level then builds only the module and the conformance host.
set(PROXA_MSVC_ABI ON CACHE BOOL "Microsoft-ABI build: the module and the conformance host only")
