// Handles and records exchanged between the host and its plug-in modules.
#pragma once

#include <cstdint>

#include "host/win32.h"

// Opaque handles: the host gives them out and alone knows what they point at.
// A null handle means "none".
struct ObjectTag;
struct SurfaceTag;
struct ScenarioTag;
using ObjectHandle = ObjectTag*;
using SurfaceHandle = SurfaceTag*;
using ScenarioHandle = ScenarioTag*;

// Layout of an MFD: its display area and where its buttons sit.
struct MFDSPEC {
  RECT area;
  std::int32_t leftButtons;
  std::int32_t rightButtons;
  std::int32_t buttonTop;
  std::int32_t buttonSpacing;
};
static_assert(sizeof(MFDSPEC) == 8 * 4, "MFDSPEC is eight 32-bit integers");

// The message procedure of a registered MFD mode. Message 1 asks for a new
// display object: the display's width and height are packed into wparam
// (low and high 16 bits) and lparam carries the owning VESSEL*.
using ModeMessageResult = std::intptr_t;
using ModeMessageProc = ModeMessageResult (*)(unsigned int message, unsigned int display, unsigned int wparam,
                                              std::intptr_t lparam);

constexpr unsigned int MFD_MESSAGE_OPEN = 1;

// The description of an MFD mode that a module registers.
struct MFDMODESPECEX {
  const char* modeName;
  DWORD modeKey;
  void* context;
  ModeMessageProc messageProc;
};

// One row of a display's button menu. Rows lie back to back with no gap:
// the host reads them at a fixed stride of two pointers and one byte.
#pragma pack(push, 1)
struct ButtonMenuEntry {
  const char* firstLine;
  const char* secondLine;
  char shortcut;
};
#pragma pack(pop)
static_assert(sizeof(ButtonMenuEntry) == 2 * sizeof(void*) + 1, "menu rows are packed");

// Key codes are PC keyboard scan-code set 1 values.
namespace keycode {
constexpr DWORD A = 0x1E;
constexpr DWORD S = 0x1F;
constexpr DWORD C = 0x2E;
constexpr DWORD B = 0x30;
constexpr DWORD N = 0x31;
}  // namespace keycode

// Bit 0 of a button event marks a press the display acts on.
constexpr int BUTTON_EVENT_PRESS = 1;
