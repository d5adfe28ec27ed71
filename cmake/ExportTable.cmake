# The export directory of a Microsoft-ABI DLL, written from its .def file:
#   proxa_export_table(<target> <def>)
# adds to <target> a source whose .edata section is the whole export
# directory. Microsoft's linker numbers exports from ordinal 1; lld-link 14
# starts its table at ordinal 0 and leaves that slot empty, even when the
# .def gives ordinals, but takes a literal .edata from the objects as it is.
# Every name in the .def needs "@n", and the ordinals run from 1 without a
# gap. Neither the .def nor a dllexport may then reach lld-link, which would
# warn that the literal table overrides them: the sources see
# PROXA_EXPORT_TABLE defined.
include_guard(GLOBAL)

function(proxa_export_table target def)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${def})
  file(STRINGS ${def} lines)
  set(library "")
  set(listing OFF)
  set(names "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE ";.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    elseif(line MATCHES "^LIBRARY +([A-Za-z0-9_]+)$")
      set(library ${CMAKE_MATCH_1})
    elseif(line STREQUAL "EXPORTS")
      set(listing ON)
    elseif(listing AND line MATCHES "^([A-Za-z_][A-Za-z0-9_]*) +@([1-9][0-9]*)$")
      list(APPEND names ${CMAKE_MATCH_1})
      set(ordinal_of_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    else()
      message(FATAL_ERROR "${def}: '${line}' is not 'LIBRARY NAME', 'EXPORTS' or 'NAME @ordinal'")
    endif()
  endforeach()
  list(LENGTH names count)
  if(library STREQUAL "" OR count EQUAL 0)
    message(FATAL_ERROR "${def}: no LIBRARY line or no exports")
  endif()

  # The address table, in ordinal order: slot n - 1 holds ordinal n.
  set(addresses "")
  foreach(ordinal RANGE 1 ${count})
    set(slot "")
    foreach(name IN LISTS names)
      if(ordinal_of_${name} EQUAL ordinal)
        if(NOT slot STREQUAL "")
          message(FATAL_ERROR "${def}: ${slot} and ${name} both have ordinal ${ordinal}")
        endif()
        set(slot ${name})
      endif()
    endforeach()
    if(slot STREQUAL "")
      message(FATAL_ERROR "${def}: no export has ordinal ${ordinal}; they must run from 1 to ${count}")
    endif()
    string(APPEND addresses "    \"  .rva \" PROXA_SYMBOL(${slot}) \"\\n\"\n")
  endforeach()

  # The name table is sorted, as the loader searches it by halves; the
  # ordinal table beside it holds each name's slot.
  set(sorted ${names})
  list(SORT sorted COMPARE STRING)
  set(name_rvas "")
  set(slots "")
  set(strings "")
  set(index 0)
  foreach(name IN LISTS sorted)
    math(EXPR slot "${ordinal_of_${name}} - 1")
    string(APPEND name_rvas "    \"  .rva proxa_export_name_${index}\\n\"\n")
    string(APPEND slots "    \"  .short ${slot}\\n\"\n")
    string(APPEND strings "    \"proxa_export_name_${index}: .asciz \\\"${name}\\\"\\n\"\n")
    math(EXPR index "${index} + 1")
  endforeach()

  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_export_table.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Made by cmake/ExportTable.cmake from ${def}.
// C names carry the target's prefix (\"_\" on x86).
#define PROXA_TEXT(x) #x
#define PROXA_PREFIX(x) PROXA_TEXT(x)
#define PROXA_SYMBOL(name) PROXA_PREFIX(__USER_LABEL_PREFIX__) #name

__asm__(
    \".section .edata,\\\"dr\\\"\\n\"
    \".p2align 2\\n\"
    \"  .long 0, 0\\n\"  // flags, time stamp
    \"  .short 0, 0\\n\"  // version
    \"  .rva proxa_export_library\\n\"
    \"  .long 1, ${count}, ${count}\\n\"  // ordinal base, slots, names
    \"  .rva proxa_export_addresses, proxa_export_names, proxa_export_slots\\n\"
    \"proxa_export_addresses:\\n\"
${addresses}    \"proxa_export_names:\\n\"
${name_rvas}    \"proxa_export_slots:\\n\"
${slots}    \"proxa_export_library: .asciz \\\"${library}.dll\\\"\\n\"
${strings}    \".text\\n\");
" @ONLY)
  target_sources(${target} PRIVATE ${source})
  target_compile_definitions(${target} PRIVATE PROXA_EXPORT_TABLE)
endfunction()
