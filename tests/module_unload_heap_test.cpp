// Unticking and ticking the module on the Launchpad unloads and loads its
// DLL, as often as the pilot likes: each time round must leave nothing on
// the process's heap. Windows only, where the DLL carries its runtime and
// the heap can be walked.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <string>

#include "platform/loader.h"

namespace {

// The bytes of every block in use on every heap of the process.
long long heapBytesInUse() {
  HANDLE heaps[64];
  const DWORD count = GetProcessHeaps(64, heaps);
  if (count == 0 || count > 64) return -1;
  long long bytes = 0;
  for (DWORD i = 0; i < count; ++i) {
    if (!HeapLock(heaps[i])) return -1;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heaps[i], &entry)) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += static_cast<long long>(entry.cbData);
    }
    HeapUnlock(heaps[i]);
  }
  return bytes;
}

TEST(ModuleLibraryTest, LoadingAndUnloadingTheDllLeavesNothingOnTheHeap) {
  const std::string path = platform::moduleBesideExecutable();
  // The first time round may leave the loader's own records.
  HMODULE module = LoadLibraryA(path.c_str());
  ASSERT_NE(module, nullptr) << path;
  FreeLibrary(module);

  const long long before = heapBytesInUse();
  ASSERT_GE(before, 0);
  constexpr int times = 10;
  for (int i = 0; i < times; ++i) {
    module = LoadLibraryA(path.c_str());
    ASSERT_NE(module, nullptr) << path;
    FreeLibrary(module);
  }
  EXPECT_LE(heapBytesInUse() - before, 512) << "bytes kept by " << times << " loads and unloads of " << path;
}

}  // namespace
#endif
