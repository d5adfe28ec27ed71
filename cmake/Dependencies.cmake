# Third-party pieces, all from Debian packages (scripts/setup.sh).

# GoogleTest is built from Debian's source package, so the native and the
# cross build use the same version.
set(PROXA_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${PROXA_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# stb_image_write is header-only; only its own folder goes on the include
# path, never the whole of /usr/include (the cross compiler has its own).
find_path(PROXA_STB_INCLUDE stb_image_write.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)

if(NOT WIN32)
  find_package(Freetype REQUIRED)
  if(PROXA_BENCH)
    find_package(benchmark REQUIRED)
  endif()
endif()
