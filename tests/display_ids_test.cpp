// A registered display's id as each line of the host keeps it: on a 32-bit
// 2016 host a display at 2 GiB or more has a negative id, and the host reads
// outside its table of cockpit MFDs when the labels of its mode change.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "standin/display_ids.h"
#include "standin/host_parts.h"
#include "testsupport/referee.h"

namespace {

using standin::HostLine;

constexpr std::uintptr_t k2GiB = std::uintptr_t{1} << 31;

// Where the display is made.
enum class Place {
  Image,      // static storage of this program
  Heap,       // the heap, wherever it lies
  Above2GiB,  // the top of a large-address-aware 32-bit process
};

struct IdCase {
  const char* name;
  HostLine line;
  Place place;
  bool misuse;
};

void PrintTo(const IdCase& c, std::ostream* out) { *out << c.name; }

// A display above 2 GiB needs a 32-bit program with the space: the Windows
// test program is linked large-address-aware, and the top of its space
// taken. Null when there is none.
void* memoryAbove2GiB(std::size_t bytes) {
#if defined(_WIN32)
  if (sizeof(void*) != 4) return nullptr;
  return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN, PAGE_READWRITE);
#else
  (void)bytes;
  return nullptr;
#endif
}

void freeAbove2GiB(void* memory) {
#if defined(_WIN32)
  VirtualFree(memory, 0, MEM_RELEASE);
#else
  (void)memory;
#endif
}

alignas(16) unsigned char imageRoom[sizeof(ExternMFD)];

std::vector<IdCase> cases() {
  std::vector<IdCase> all = {
      {"Line2016InTheImage", HostLine::Line2016, Place::Image, false},
      {"Line2016OnTheHeap", HostLine::Line2016, Place::Heap, false},
      {"TodayOnTheHeap", HostLine::Today, Place::Heap, false},
  };
  // The 2016 line is 32-bit only; on 64-bit no address has its signed form.
  if (sizeof(void*) == 4) {
    all.push_back({"Line2016Above2GiB", HostLine::Line2016, Place::Above2GiB, true});
    all.push_back({"TodayAbove2GiB", HostLine::Today, Place::Above2GiB, false});
  }
  return all;
}

class DisplayIdTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(DisplayIdTest, ANegativeIdIsReportedWhereThe2016HostReadsItsTable) {
  const IdCase& c = GetParam();
  testsupport::Referee referee;
  standin::HostSetup setup;
  setup.line = c.line;
  standin::Host host(setup);
  const MFDSPEC spec{{0, 0, 64, 64}, 6, 6, 5, 10};

  void* room = nullptr;
  switch (c.place) {
    case Place::Image: room = imageRoom; break;
    case Place::Heap: room = ::operator new(sizeof(ExternMFD)); break;
    case Place::Above2GiB:
      room = memoryAbove2GiB(sizeof(ExternMFD));
      ASSERT_NE(room, nullptr) << "no memory at the top of the address space";
      ASSERT_GE(reinterpret_cast<std::uintptr_t>(room), k2GiB)
          << "this process got no address above 2 GiB (is it large-address-aware?)";
      break;
  }
  auto* display = ::new (room) ExternMFD(spec);
  standin::checkIdForButtonRepaint(standin::HostAccess::of(host), *display);
  const std::vector<std::string> seen = referee.take();
  display->~ExternMFD();
  if (c.place == Place::Heap) ::operator delete(room);
  if (c.place == Place::Above2GiB) freeAbove2GiB(room);

  if (!c.misuse) {
    EXPECT_TRUE(seen.empty()) << (seen.empty() ? "" : seen.front());
    return;
  }
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen.front().find("RepaintMFDButtons"), std::string::npos) << seen.front();
  EXPECT_NE(seen.front().find("the 2016 host reads outside its table of cockpit MFDs"), std::string::npos)
      << seen.front();
}

INSTANTIATE_TEST_SUITE_P(Lines, DisplayIdTest, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
