// The mirror on Borealis's MFD with one more host mode after the module's
// own, for the tests of its buttons and keys: stepping while browsing, and
// passing them through once committed.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "tests/module_fixture.h"
#include "testsupport/pilot_view.h"

namespace proxatest {

// A mode the host registers after the module's, so that mode stepping has
// something on the far side of the module's own number.
class ExtraDisplay : public MFD {
 public:
  using MFD::MFD;
  void DrawDisplay(HDC) override {}
  char* LabelForButton(int button) override { return button == 0 ? label_ : nullptr; }

 private:
  char label_[4] = "XTR";
};

class ControlsTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    extraMode = host->registerMode("Extra", 0x12,
                                   [](DWORD w, DWORD h, VESSEL* v) -> MFD* { return new ExtraDisplay(w, h, v); });
    panel = openMirror(1);
  }

  int remoteVesselIndex() { return vesselIndexOf(remote()->GetVessel()); }

  std::vector<int> modesAskedSince(std::size_t from) {
    std::vector<int> asked;
    const auto& requests = calls().modeRequests;
    for (std::size_t i = from; i < requests.size(); ++i) asked.push_back(requests[i].mode);
    return asked;
  }

  int extraMode = 0;
  int panel = 0;
};

// One input: a button with an event, or a key.
struct Input {
  int button;
  int event;
  DWORD key;  // used when button < 0
};
// By default the first event of a click in the glass cockpit: down and held.
inline Input press(int button, int event = button_event::LeftDown | button_event::LeftHeld) {
  return {button, event, 0};
}
inline Input key(DWORD code) { return {-1, 0, code}; }

// The menu rows of the browsing buttons as the host reads them: back to
// back, each two text pointers and the shortcut byte (9 bytes a row on
// 32-bit Windows).
inline void expectMenuRows(standin::Host& host, int panel) {
  using testsupport::browsingButtons;
  const ButtonMenuEntry* rows = nullptr;
  ASSERT_EQ(host.menu(panel, &rows), testsupport::browsingButtonCount);
  ASSERT_NE(rows, nullptr);
  constexpr std::size_t stride = 2 * sizeof(const char*) + 1;
  static_assert(sizeof(ButtonMenuEntry) == stride, "rows are packed");
  const auto* bytes = reinterpret_cast<const unsigned char*>(rows);
  for (std::size_t i = 0; i < browsingButtons.size(); ++i) {
    const char* first = nullptr;
    const char* second = reinterpret_cast<const char*>(1);
    std::memcpy(&first, bytes + i * stride, sizeof first);
    std::memcpy(&second, bytes + i * stride + sizeof first, sizeof second);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string_view(first), browsingButtons[i].menuLine);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(static_cast<char>(bytes[i * stride + 2 * sizeof first]), browsingButtons[i].shortcut);
  }
}

}  // namespace proxatest
