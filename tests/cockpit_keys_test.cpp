// The cockpit's own MFD buttons and keys beside a mirror: its menu, SEL and
// page keys never reach the mode, and the Shift key held picks the MFD a
// key goes to.
#include <string>

#include "tests/cockpit_fixture.h"
#include "testsupport/pilot_view.h"

namespace proxatest {
namespace {

using standin::ShiftKey;

TEST_F(CockpitTest, TheHostsButtonsAndKeysNeverReachTheMode) {
  ASSERT_TRUE(host->click(panel, 4));
  const std::size_t buttons = calls().buttonInputs.size();
  const std::size_t keys = calls().keyInputs.size();
  // F2 has no second page to show: the mirror's menu fits on the twelve
  // buttons. Grave shows the menu and, pressed again, hides it. (The page of
  // SEL, which F1 does too, is below.)
  for (DWORD key : {standin::cockpit::keyNextPage, standin::cockpit::keyMenu, standin::cockpit::keyMenu}) {
    EXPECT_TRUE(host->shiftKey(ShiftKey::Left, key));
  }
  EXPECT_EQ(host->panel(panel)->buttonPage, 0);
  ASSERT_TRUE(host->click(panel, standin::cockpit::menuButton));
  EXPECT_EQ(host->panel(panel)->page, standin::MfdPage::Menu);
  host->frame();
  // While the host's page is up the mode is not asked to paint.
  EXPECT_EQ(host->panel(panel)->surface->pixel(0, 0), 0x000000u);
  EXPECT_EQ(host->panel(panel)->surface->pixel(255, 255), 0x000000u);
  ASSERT_TRUE(host->click(panel, standin::cockpit::menuButton));
  EXPECT_EQ(calls().buttonInputs.size(), buttons);
  EXPECT_EQ(calls().keyInputs.size(), keys);

  // SEL, then a key picks the mode that has it: here Surface.
  ASSERT_TRUE(host->click(panel, standin::cockpit::selectButton));
  EXPECT_TRUE(host->shiftKey(ShiftKey::Left, 0x1F));
  EXPECT_EQ(host->panel(panel)->mode, host->modeByName("Surface"));
  EXPECT_TRUE(host->externDisplays().empty()) << "the mirror withdrew its remote display";
  EXPECT_EQ(calls().keyInputs.size(), keys);
}

TEST_F(CockpitTest, KeysGoToMfdZeroWithLeftShiftAndMfdOneWithRightShift) {
  const int right = openMirror(0);
  ASSERT_EQ(host->panel(right)->mfdId, 1);
  ExternMFD* leftRemote = host->externDisplaysOf(panel).at(0);
  ExternMFD* rightRemote = host->externDisplaysOf(right).at(0);
  const DWORD nextVesselKey = testsupport::browsingButtons[testsupport::nextVessel].key;
  EXPECT_TRUE(host->shiftKey(ShiftKey::Left, nextVesselKey));
  EXPECT_EQ(leftRemote->GetVessel(), vessels[1]);
  EXPECT_EQ(rightRemote->GetVessel(), vessels[0]);
  EXPECT_TRUE(host->shiftKey(ShiftKey::Right, nextVesselKey));
  EXPECT_TRUE(host->shiftKey(ShiftKey::Right, nextVesselKey));
  EXPECT_EQ(rightRemote->GetVessel(), vessels[2]);
  EXPECT_FALSE(host->shiftKey(ShiftKey::None, nextVesselKey)) << "without Shift the key is the vessel's";
  EXPECT_EQ(leftRemote->GetVessel(), vessels[1]);
}

}  // namespace
}  // namespace proxatest
