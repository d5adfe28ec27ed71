# What every source compiled into the module shares, wherever its target is:
#   proxa_module_code(<target>)
# and the include roots that keep the module's parts apart:
#   proxa_include_root(<variable>)
# makes a folder in the build tree that holds only the calling source folder
# (under its own name, as a link) and sets <variable> to it, so that
# #include "<folder>/..." finds that folder and nothing else of the tree.
include_guard(GLOBAL)

function(proxa_include_root variable)
  get_filename_component(name ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
  set(${variable} ${root} PARENT_SCOPE)
endfunction()

function(proxa_module_code target)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  # The module throws nothing and catches nothing, on every build as in the
  # shipped one, so no build brings in a runtime's exception machinery.
  target_compile_options(${target} PRIVATE -fno-exceptions)
  if(NOT WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Unique symbols (from inline variables) would pin the library in
    # memory, so unloading would not unload it.
    target_compile_options(${target} PRIVATE -fno-gnu-unique)
  endif()
endfunction()
