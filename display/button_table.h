// The mirror's five buttons while it browses: labels, menu rows and keys.
#pragma once

#include "host/types.h"

namespace proxa {

enum Button : int { NextVessel = 0, PrevVessel = 1, NextMode = 2, PrevMode = 3, Commit = 4 };

constexpr int buttonCount = 5;

// The host takes labels as writable texts but only reads them.
inline char labelNextVessel[] = "SH+";
inline char labelPrevVessel[] = "SH-";
inline char labelNextMode[] = "MD+";
inline char labelPrevMode[] = "MD-";
inline char labelCommit[] = "GO";

struct ButtonRow {
  char* label;
  DWORD key;
};

inline const ButtonRow buttonTable[buttonCount] = {
    {labelNextVessel, keycode::S}, {labelPrevVessel, keycode::A}, {labelNextMode, keycode::N},
    {labelPrevMode, keycode::B},   {labelCommit, keycode::C},
};

// The menu the host reads, in button order; rows are packed.
inline const ButtonMenuEntry buttonMenu[buttonCount] = {
    {"Next ship", nullptr, 'S'},     {"Prev ship", nullptr, 'A'}, {"Next MFD mode", nullptr, 'N'},
    {"Prev MFD mode", nullptr, 'B'}, {"Commit", nullptr, 'C'},
};

}  // namespace proxa
