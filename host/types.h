// Handles and records exchanged between the host and its plug-in modules.
#pragma once

#include <stdint.h>

#include "host/win32.h"

// Opaque handles: the host gives them out and alone knows what they point at.
// A null handle means "none".
using ObjectHandle = void*;
using SurfaceHandle = void*;
using ScenarioHandle = void*;

// Layout of an MFD: its display area and where its buttons sit.
struct MFDSPEC {
  RECT area;
  int32_t leftButtons;
  int32_t rightButtons;
  int32_t buttonTop;
  int32_t buttonSpacing;
};
static_assert(sizeof(MFDSPEC) == 8 * 4, "MFDSPEC is eight 32-bit integers");

// The message procedure of a registered MFD mode: the message, the number of
// the MFD it concerns, and two message parameters of pointer size.
using ModeMessageProc = LRESULT (*)(UINT message, UINT display, WPARAM wparam, LPARAM lparam);

// Messages to a mode's message procedure.
// Open: wparam packs the display's width (low 16 bits) and height (next 16),
// lparam is the owning VESSEL*; the result is the new display object.
constexpr UINT MFD_MESSAGE_OPEN = 1;
// Sent after a display object's status is stored, before it is deleted.
constexpr UINT MFD_MESSAGE_CLOSING = 2;
// Open with a record of the request in wparam; a result of 0 makes the host
// fall back to MFD_MESSAGE_OPEN.
constexpr UINT MFD_MESSAGE_OPEN_EXTENDED = 4;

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
constexpr DWORD Escape = 0x01;
constexpr DWORD A = 0x1E;
constexpr DWORD S = 0x1F;
constexpr DWORD C = 0x2E;
constexpr DWORD B = 0x30;
constexpr DWORD N = 0x31;
}  // namespace keycode

// Mode numbers with a meaning of their own to the host.
namespace mfd_mode {
constexpr int Off = 0;
// The host's generic type for module modes: a display switched to it has no
// mode object behind it, and the host faults when it asks one for a label,
// a button or a key.
constexpr int GenericUser = 64;
// Vessels' own modes are numbered from here, separately for each vessel.
constexpr int FirstVesselMode = 1000;
}  // namespace mfd_mode

// Button events, as bits: the host repeats the "held" events on every frame
// while a button stays pressed.
namespace button_event {
constexpr int LeftDown = 0x01;
constexpr int RightDown = 0x02;
constexpr int LeftUp = 0x04;
constexpr int RightUp = 0x08;
constexpr int LeftHeld = 0x10;
constexpr int RightHeld = 0x20;
}  // namespace button_event

// Bit 0 of a button event marks a press the display acts on.
constexpr int BUTTON_EVENT_PRESS = button_event::LeftDown;
