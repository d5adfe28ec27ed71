# Import libraries made at build time from .def files, for the Microsoft-ABI
# build:
#   proxa_import_library(<target> <folder> <stem> [STDCALL])
# makes <stem>.lib from <folder>/<stem>_<PROXA_MSVC_ARCH>.def and the
# interface library <target> that links it. STDCALL: the .def names
# __stdcall functions with their "@n" suffix, which the imported name drops
# (-k); the 64-bit names have none.
include_guard(GLOBAL)

function(proxa_import_library target folder stem)
  cmake_parse_arguments(arg "STDCALL" "" "" ${ARGN})
  set(def ${folder}/${stem}_${PROXA_MSVC_ARCH}.def)
  set(lib ${CMAKE_CURRENT_BINARY_DIR}/${stem}.lib)
  set(kill_at)
  if(arg_STDCALL)
    set(kill_at -k)
  endif()
  add_custom_command(OUTPUT ${lib}
    COMMAND ${PROXA_DLLTOOL} -m ${PROXA_DLLTOOL_MACHINE} ${kill_at} -d ${def} -l ${lib}
    DEPENDS ${def}
    COMMENT "Import library ${stem}.lib"
    VERBATIM)
  add_custom_target(${target}_file DEPENDS ${lib})
  add_library(${target} INTERFACE)
  target_link_libraries(${target} INTERFACE ${lib})
  add_dependencies(${target} ${target}_file)
endfunction()
