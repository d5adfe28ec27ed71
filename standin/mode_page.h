// The host's mode page of a cockpit MFD: the modes a pilot may pick there,
// as many to a page as the MFD has buttons, each beside a button.
#pragma once

#include <string>
#include <vector>

#include "host/oapi.h"

namespace standin {

class ModeTable;

struct ModePageEntry {
  int button = 0;  // the button it stands beside
  int mode = 0;
  std::string name;
  DWORD key = 0;  // shown only where the MFD takes keys; 0 otherwise
};

// The page shown: its number from 0, how many pages the list fills, and
// the modes on it (none while the mode page is not up).
struct ModePageView {
  int page = 0;
  int pages = 0;
  std::vector<ModePageEntry> entries;
};

// The modes the page lists for an MFD on the vessel: every mode neither
// withdrawn nor disabled, by number, the vessel's own (1000 and up) last.
std::vector<int> listedModes(const ModeTable& modes, ObjectHandle vessel);

// How many pages the list fills on an MFD with that many buttons.
int modePageCount(std::size_t listed, int buttons);

// Page `page` of the list; keys only where the MFD takes them.
ModePageView modePageView(const ModeTable& modes, ObjectHandle vessel, int page, int buttons, bool keysShown);

}  // namespace standin
