// What a pilot sees of a mirror, written once for the tests, the fuzz
// targets and the benchmarks: the buttons while browsing (label, menu row,
// key) and how the target's name lies over the copied picture. These are
// the expectations, spelled out apart from the module's own tables, so a
// change there shows up as a failing check rather than passing along.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "host/types.h"
#include "platform/surface.h"

namespace testsupport {

struct BrowsingButton {
  std::string_view label;     // on the MFD's button
  std::string_view menuLine;  // the row of the button menu
  char shortcut;              // the menu row's shortcut letter
  DWORD key;                  // the key that does the same as the button
};

constexpr int browsingButtonCount = 5;

// In button order; the buttons after these have no label.
inline constexpr std::array<BrowsingButton, browsingButtonCount> browsingButtons{{
    {"SH+", "Next ship", 'S', keycode::S},
    {"SH-", "Prev ship", 'A', keycode::A},
    {"MD+", "Next MFD mode", 'N', keycode::N},
    {"MD-", "Prev MFD mode", 'B', keycode::B},
    {"GO", "Commit", 'C', keycode::C},
}};

enum BrowsingButtonIndex : int { nextVessel = 0, prevVessel = 1, nextMode = 2, prevMode = 3, commit = 4 };

// The target's name in the lower right corner, one line, as the host's
// context writes text: the font, colour and background mode the surface's
// context has when the host hands it over.
void drawTargetName(platform::Surface& surface, const char* name);

// The remote picture copied, with the name (none: no name) written over it.
std::unique_ptr<platform::Surface> expectedMirrorPicture(const platform::Surface& remotePicture, const char* name);

}  // namespace testsupport
