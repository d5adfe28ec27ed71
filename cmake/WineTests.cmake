# Test setup for the cross build, whose test programs run under Wine
# (scripts/wine-run.sh is the emulator).
#
# Adds the test "wine_prefix" that makes the Wine prefix the build tree's
# programs run in, as the fixture "wine", and two helpers:
#   proxa_wine_gtest(target [gtest_discover_tests args...])
#       gtest_discover_tests for a test program that runs under Wine: every
#       discovered test requires the fixture.
#   proxa_wine_fixture(test...)
#       makes tests added with add_test() require the fixture.

include_guard(GLOBAL)
include(GoogleTest)

# Where scripts/wine-run.sh looks for it: one prefix of each kind (win32,
# win64) beside the build trees, shared by all of them.
if(NOT PROXA_WINEARCH)
  set(PROXA_WINEARCH win32)
endif()
get_filename_component(proxa_build_trees ${CMAKE_BINARY_DIR} DIRECTORY)
set(PROXA_WINEPREFIX_DIR ${proxa_build_trees}/wine/${PROXA_WINEARCH})

# Making a prefix takes about ten seconds; done by a test of its own, it is
# not charged to whichever test happens to run first.
# PROXA_WINEPREFIX, when set, names it for this test as for wine-run.sh.
add_test(NAME wine_prefix
  COMMAND bash -c "bash \"$0\" \"\${PROXA_WINEPREFIX:-$1}\""
          ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-prefix.sh ${PROXA_WINEPREFIX_DIR})
set_tests_properties(wine_prefix PROPERTIES
  ENVIRONMENT PROXA_WINEARCH=${PROXA_WINEARCH}
  FIXTURES_SETUP wine
  TIMEOUT 300
  LABELS wine)

function(proxa_wine_fixture)
  if(ARGN)
    set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine)
  endif()
endfunction()

function(proxa_wine_gtest target)
  # Discovery runs when ctest starts, before any fixture: listing tests at
  # build time would run Wine in the build. The first listing may have to
  # make the prefix (wine-run.sh does so when it is missing), hence the long
  # discovery timeout.
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 300
    ${ARGN}
    PROPERTIES FIXTURES_REQUIRED wine)
endfunction()
