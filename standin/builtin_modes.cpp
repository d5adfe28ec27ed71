// The host's own display modes. Each paints a picture that tells mode and
// vessel apart (a background colour, the mode's name, the vessel's name and
// a figure placed by the vessel), and reacts to its buttons and keys in a way
// that shows in its picture and labels.
#include "standin/builtin_modes.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "standin/display_link.h"
#include "standin/host.h"

namespace standin {
namespace {

using platform::Pixel;
using platform::Surface;

struct ModeStyle {
  const char* name;
  DWORD key;
  Pixel background;
  Pixel figure;
  COLORREF text;
  std::array<const char*, 4> labels;  // buttons 2 to 5
};

// The host's ten modes, numbered 1 to 10 in this order, named as the host
// names them.
const std::array<ModeStyle, 10> styles{{
    {"Orbit", 0x18, 0x001830, 0x3090E0, RGB(120, 200, 255), {"REF", "TGT", "ZM+", "ZM-"}},
    {"Surface", 0x1F, 0x202000, 0xD0B040, RGB(255, 230, 120), {"ALT", "SPD", "HDG", "VS"}},
    {"Map", 0x32, 0x002010, 0x40D070, RGB(140, 255, 170), {"TRK", "ZM+", "ZM-", "CTR"}},
    {"HSI", 0x23, 0x101028, 0x8080F0, RGB(190, 190, 255), {"NAV", "OBS", "CRS", "GS"}},
    {"VOR/VTOL", 0x26, 0x201008, 0xE08030, RGB(255, 190, 140), {"ALT", "VS", "HOV", "TRM"}},
    {"Docking", 0x20, 0x280010, 0xE05080, RGB(255, 150, 190), {"NAV", "RNG", "ALN", "HLD"}},
    {"Align Planes", 0x1E, 0x002828, 0x40D0D0, RGB(150, 255, 255), {"TGT", "PLN", "ORB", "AUT"}},
    {"Sync Orbit", 0x15, 0x281808, 0xD0A060, RGB(255, 220, 170), {"REF", "MOD", "LST", "TIM"}},
    {"Transfer", 0x2D, 0x180828, 0xB060E0, RGB(220, 170, 255), {"SRC", "TGT", "HTO", "EJ"}},
    {"COM/NAV", 0x2E, 0x081808, 0x60C060, RGB(170, 240, 170), {"CH+", "CH-", "XPD", "SQK"}},
}};

std::atomic<bool> testLineShown{true};

unsigned nameHash(const char* text) {
  unsigned hash = 2166136261u;
  for (; text && *text; ++text) hash = (hash ^ static_cast<unsigned char>(*text)) * 16777619u;
  return hash;
}

class BuiltinDisplay : public MFD {
 public:
  // The vessel's name is kept: a display the host could not re-aim when its
  // vessel was deleted goes on drawing for the vessel that is gone.
  BuiltinDisplay(const ModeStyle& style, DWORD w, DWORD h, VESSEL* vessel)
      : MFD(w, h, vessel), style_(style), vesselName_(vessel ? vessel->GetName() : "") {}
  // A label pointer the host should no longer hold shows as changed text,
  // even where freed memory still reads.
  ~BuiltinDisplay() override {
    std::memset(pageLabel_, '#', sizeof pageLabel_ - 1);
    std::memset(pageDownLabel_, '#', sizeof pageDownLabel_ - 1);
  }

  // The host's own modes keep no status of their own between openings.
  void StoreStatus() const override {}
  void RecallStatus() override {}

  void DrawDisplay(HDC dc) override {
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    // The host draws a display into the surface it opened it for.
    if (Surface* surface = target(); surface && surface->dc() == dc) {
      surface->fill(style_.background);
      // The figure moves with the vessel and grows with the page.
      const unsigned hash = nameHash(vesselName_.c_str());
      const int size = (w / 8) * (1 + page_ % 3) + 4;
      const int left = static_cast<int>(hash % static_cast<unsigned>(w / 2 + 1));
      const int top = h / 3 + static_cast<int>((hash >> 8) % static_cast<unsigned>(h / 4 + 1));
      surface->fillRect(left, top, left + size, top + size, style_.figure);
    }
    SetTextColor(dc, style_.text);
    RECT area{0, 0, w, h};
    DrawTextA(dc, style_.name, -1, &area, DT_LEFT | DT_TOP | DT_SINGLELINE);
    RECT middle{0, 0, w, h / 3};
    DrawTextA(dc, vesselName_.c_str(), -1, &middle, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (!testLineShown) return;
    char status[64];
    std::snprintf(status, sizeof status, "PG %d BT %d KY %02lX", page_, presses_, static_cast<unsigned long>(lastKey_));
    DrawTextA(dc, status, -1, &area, DT_LEFT | DT_BOTTOM | DT_SINGLELINE);
  }

  // Buttons 0 and 1 page on a press; buttons 2 to 5 adjust on a press and
  // on every "still pressed" event, as a mode's value buttons do while held.
  bool HandleButton(int button, int event) override {
    if (button < 0 || button > 5) return false;
    const bool pressed = (event & BUTTON_EVENT_PRESS) != 0;
    const bool held = (event & button_event::LeftHeld) != 0;
    if (button < 2 ? !pressed : !(pressed || held)) return false;
    if (button == 0) ++page_;
    else if (button == 1) --page_;
    else ++presses_;
    InvalidateDisplay();
    return true;
  }

  bool HandleKeyPress(DWORD key) override {
    lastKey_ = key;
    InvalidateDisplay();
    return true;
  }

  char* LabelForButton(int button) override {
    if (button == 0) {
      std::snprintf(pageLabel_, sizeof pageLabel_, "P%d+", page_);
      return pageLabel_;
    }
    if (button == 1) return pageDownLabel_;
    if (button >= 2 && button <= 5) return const_cast<char*>(style_.labels[static_cast<std::size_t>(button - 2)]);
    return nullptr;
  }

 private:
  Surface* target() const {
    const MfdHostLink* link = MFDHostAccess::link(*this);
    return link ? link->surface : nullptr;
  }

  const ModeStyle& style_;
  const std::string vesselName_;
  int page_ = 0;
  int presses_ = 0;
  DWORD lastKey_ = 0;
  char pageLabel_[16] = {};
  char pageDownLabel_[4] = "PG-";
};

}  // namespace

int registerBuiltinModes(Host& host) {
  for (const ModeStyle& style : styles) {
    host.registerMode(style.name, style.key, [&style](DWORD w, DWORD h, VESSEL* vessel) -> MFD* {
      return new BuiltinDisplay(style, w, h, vessel);
    });
  }
  return static_cast<int>(styles.size());
}

void showBuiltinTestLine(bool shown) { testLineShown = shown; }

}  // namespace standin
