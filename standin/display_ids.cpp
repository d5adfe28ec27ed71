#include "standin/display_ids.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "standin/host_parts.h"

namespace standin {

// The 2016 line is a 32-bit program only: there a registered display's id,
// its address, is kept in a signed 32-bit int, and an address of 2 GiB or
// more is negative. A 64-bit build stands for today's line alone (a
// pointer-sized id, tested for id >= 0, which no address of a display
// fails), so a 2016 host made there checks nothing: its ids have no 32-bit
// form to be read in.
void checkIdForButtonRepaint(HostParts& host, const ExternMFD& display) {
  if (!keepsSignedDisplayIds(host.line)) return;
  if constexpr (sizeof(UINT_PTR) == 4) {
    const auto id = static_cast<std::int32_t>(static_cast<std::uint32_t>(display.Id()));
    if (id >= 0) return;
    char address[24];
    std::snprintf(address, sizeof address, "%#lx", static_cast<unsigned long>(display.Id()));
    host.audience.misuse(std::string("RepaintMFDButtons: the labels of registered display ") + address +
                         " changed, and its id as the 2016 host keeps it, a signed int, is " + std::to_string(id) +
                         ": the 2016 host reads outside its table of cockpit MFDs (it tests only id < 12)");
  }
}

}  // namespace standin
