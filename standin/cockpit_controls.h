// The cockpit as the pilot works it: its views, what a vessel's panels send
// for a click, the Shift keys, and the host's own buttons and keys.
#pragma once

#include "host/oapi.h"

namespace standin {

// How the cockpit is shown; each switch re-creates every cockpit MFD's
// display object.
enum class CockpitView { Glass, Panel2D, Virtual };

// What a vessel's 2D panel or virtual cockpit sends for a click on an MFD
// button: the vessel's code chooses the events (0: none sent) and how many
// buttons its MFDs have.
struct PanelInput {
  int buttons = 12;
  int press = button_event::LeftDown;
  int held = button_event::LeftHeld;
  int release = button_event::LeftUp;
};

// Which Shift key is down with a key press: the host gives keys to MFD 0
// with the left one and to MFD 1 with the right one.
enum class ShiftKey { None, Left, Right };

// The glass cockpit's buttons beyond the mode's twelve, and the keys the
// host keeps for itself.
namespace cockpit {
constexpr int modeButtons = 12;      // also how many cockpit MFDs the host numbers (0 ... 11)
constexpr int powerButton = 12;      // PWR: closes the MFD, and opens it again in its last mode
constexpr int selectButton = 13;     // SEL: the mode-select page
constexpr int menuButton = 14;       // MNU: the button menu
constexpr DWORD keyModePage = 0x3B;  // F1
constexpr DWORD keyNextPage = 0x3C;  // F2: the next page of buttons
constexpr DWORD keyMenu = 0x29;      // grave
// The keys that, with Shift, never reach an MFD's mode.
constexpr bool isHostKey(DWORD key) {
  return key == keycode::Escape || key == keyModePage || key == keyNextPage || key == keyMenu;
}
constexpr bool isHostButton(int button) { return button >= powerButton && button <= menuButton; }
}  // namespace cockpit

}  // namespace standin
