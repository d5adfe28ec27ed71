// The mirror's five buttons while it browses: labels, menu rows and keys.
#pragma once

#include <array>

#include "host/types.h"

namespace proxa {

enum Button : int { NextVessel = 0, PrevVessel = 1, NextMode = 2, PrevMode = 3, Commit = 4 };

struct ButtonRow {
  const char* label;
  DWORD key;
};

inline constexpr std::array<ButtonRow, 5> buttonTable{{
    {"SH+", keycode::S},
    {"SH-", keycode::A},
    {"MD+", keycode::N},
    {"MD-", keycode::B},
    {"GO", keycode::C},
}};

// The menu the host reads, in button order; rows are packed.
inline const ButtonMenuEntry buttonMenu[buttonTable.size()] = {
    {"Next ship", nullptr, 'S'},
    {"Prev ship", nullptr, 'A'},
    {"Next MFD mode", nullptr, 'N'},
    {"Prev MFD mode", nullptr, 'B'},
    {"Commit", nullptr, 'C'},
};

}  // namespace proxa
