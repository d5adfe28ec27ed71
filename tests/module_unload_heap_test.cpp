// Unticking and ticking the module on the Launchpad unloads and loads its
// DLL, as often as the pilot likes: each time round must leave nothing on
// the process's heap. Windows only, where the DLL carries its runtime and
// the heap can be walked.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <string>

#include "platform/loader.h"
#include "testsupport/heap_in_use.h"

namespace {

TEST(ModuleLibraryTest, LoadingAndUnloadingTheDllLeavesNothingOnTheHeap) {
  const std::string path = platform::moduleBesideExecutable();
  // The first time round may leave the loader's own records.
  HMODULE module = LoadLibraryA(path.c_str());
  ASSERT_NE(module, nullptr) << path;
  FreeLibrary(module);

  const long long before = testsupport::heapInUse();
  ASSERT_GE(before, 0);
  constexpr int times = 10;
  for (int i = 0; i < times; ++i) {
    module = LoadLibraryA(path.c_str());
    ASSERT_NE(module, nullptr) << path;
    FreeLibrary(module);
  }
  EXPECT_LE(testsupport::heapInUse() - before, 512) << "bytes kept by " << times << " loads and unloads of " << path;
}

}  // namespace
#endif
