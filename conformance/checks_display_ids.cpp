// Display ids on the 2016 line (32-bit, large-address-aware): a registered
// display's id is its address, kept in a signed int; one at 2 GiB or more is
// negative, and the host reads outside its table of cockpit MFDs whenever
// the mode inside changes its labels. The heap is pushed above 2 GiB, as a
// long run on 64-bit Windows can push it, and ProxaMFD opened then.
#include "report.h"
#include "session.h"

namespace {

constexpr uintptr_t k2GiB = uintptr_t{1} << 31;
constexpr uintptr_t kGranule = 0x10000;

// The free address space below 2 GiB, reserved so that nothing more is
// placed there.
struct LowSpace {
  static constexpr int kMax = 512;
  void* regions[kMax];
  int count = 0;

  void reserve() {
    MEMORY_BASIC_INFORMATION info{};
    for (uintptr_t at = 0x10000; at < k2GiB && count < kMax;) {
      if (VirtualQuery(reinterpret_cast<void*>(at), &info, sizeof info) == 0) break;
      const uintptr_t next = reinterpret_cast<uintptr_t>(info.BaseAddress) + info.RegionSize;
      // Reservations start and end on the allocation granularity, 64 KiB.
      const uintptr_t start = (at + kGranule - 1) & ~(kGranule - 1);
      const uintptr_t end = (next < k2GiB ? next : k2GiB) & ~(kGranule - 1);
      if (info.State == win32::MEM_FREE && start < end) {
        void* region =
            VirtualAlloc(reinterpret_cast<void*>(start), end - start, win32::MEM_RESERVE, win32::PAGE_NOACCESS);
        if (region) regions[count++] = region;
      }
      at = next;
    }
  }
  void release() {
    while (count > 0) VirtualFree(regions[--count], 0, win32::MEM_RELEASE);
  }
};
LowSpace lowSpace;

// Blocks of the heap taken until a run of them comes from above 2 GiB (the
// room left between the heap's blocks below used up); each holds the one
// before, so that all can be given back.
struct HeapFill {
  void* last = nullptr;
  int highRun = 0;

  void fill(size_t bytes, int most, int run) {
    highRun = 0;
    for (int i = 0; i < most && highRun < run; ++i) {
      void** block = static_cast<void**>(::operator new(bytes));
      *block = last;
      last = block;
      highRun = reinterpret_cast<uintptr_t>(block) >= k2GiB ? highRun + 1 : 0;
    }
  }
  void giveBack() {
    while (last) {
      void* before = *static_cast<void**>(last);
      ::operator delete(last);
      last = before;
    }
  }
};
HeapFill heapFill;

bool negativeAsInt(UINT_PTR id) { return static_cast<int>(static_cast<uint32_t>(id)) < 0; }

}  // namespace

bool checkDisplayIds(Session& s) {
  if (sizeof(void*) != 4) return true;  // the 2016 line is 32-bit only
  report.section("display ids on the 2016 line: the heap above 2 GiB");
  lowSpace.reserve();
  // Large blocks first, to use up the heap's room below 2 GiB quickly, then
  // blocks of a remote display's size (its base and two fields of its own).
  constexpr size_t kDisplayBytes = sizeof(ExternMFD) + 2 * sizeof(void*);
  heapFill.fill(64 * 1024, 4096, 1);
  heapFill.fill(kDisplayBytes, 1 << 20, 1024);
  void* next = ::operator new(kDisplayBytes);
  report.check(reinterpret_cast<uintptr_t>(next) >= k2GiB,
               Line("the heap now gives a block of a remote display's size above 2 GiB, at ")
                   .hex(reinterpret_cast<uintptr_t>(next))
                   .text(": the id of a display there is negative as a signed int"));
  ::operator delete(next);

  Instrument& mfd = *s.left;
  const int faults = report.failures();
  ExternMFD* remote = openMirror(s, mfd);
  if (report.check(remote != nullptr, "ProxaMFD opens with the heap above 2 GiB")) {
    report.check(reinterpret_cast<uintptr_t>(remote) < k2GiB && s.image.contains(remote),
                 Line("its remote display lies below 2 GiB, in the module's own image: ")
                     .hex(reinterpret_cast<uintptr_t>(remote)));
    report.check(!negativeAsInt(remote->Id()) && !negativeAsInt(modeOf(*remote).displayNumber()),
                 "its id, and the id a mode opened in it is given, are not negative as a signed int");
    // The mode inside changes (a change of labels): the host reads its table.
    remote->SetMode(s.probeMode);
    host.frame();
    remote->SetMode(1);
    host.frame();
    report.equal(report.failures() - faults, 0, "faults the host found in the meantime");
    mfd.close();
  }
  heapFill.giveBack();
  lowSpace.release();
  return true;
}
