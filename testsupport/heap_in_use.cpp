#include "testsupport/heap_in_use.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <malloc.h>
#endif

namespace testsupport {

long long heapInUse() {
#ifdef _WIN32
  // Every heap of the process: the DLLs' runtimes may each have their own.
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
#else
  return static_cast<long long>(mallinfo2().uordblks);
#endif
}

}  // namespace testsupport
