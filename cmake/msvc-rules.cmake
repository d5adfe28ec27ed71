# Link rules of the Microsoft-ABI build (see msvc-toolchain.cmake): lld-link
# itself, without the C runtime's start-up code, default libraries or debug
# information, so that the images are as shipped.
foreach(lang C CXX)
  set(CMAKE_${lang}_CREATE_SHARED_LIBRARY
      "<CMAKE_LINKER> /nologo /dll /nodefaultlib /machine:${PROXA_MSVC_MACHINE} <LINK_FLAGS> <OBJECTS> /out:<TARGET> /implib:<TARGET_IMPLIB> <LINK_LIBRARIES>")
  set(CMAKE_${lang}_CREATE_SHARED_MODULE "${CMAKE_${lang}_CREATE_SHARED_LIBRARY}")
  set(CMAKE_${lang}_LINK_EXECUTABLE
      "<CMAKE_LINKER> /nologo /nodefaultlib /machine:${PROXA_MSVC_MACHINE} <LINK_FLAGS> <OBJECTS> /out:<TARGET> /implib:<TARGET_IMPLIB> <LINK_LIBRARIES>")
  set(CMAKE_${lang}_STANDARD_LIBRARIES_INIT "")
  set(CMAKE_${lang}_CREATE_CONSOLE_EXE "/subsystem:console")
  set(CMAKE_${lang}_CREATE_WIN32_EXE "/subsystem:windows")
endforeach()
set(CMAKE_LINK_DEF_FILE_FLAG "/def:")
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "")
  foreach(config DEBUG RELEASE RELWITHDEBINFO MINSIZEREL)
    set(CMAKE_${kind}_LINKER_FLAGS_${config}_INIT "")
  endforeach()
endforeach()
