// The host deletes a mirror's display object and makes a new one on a view
// switch, a panel switch, a change of focus, its focus vessel deleted and
// PWR; the new mirror starts over, browsing.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/cockpit_fixture.h"

namespace proxatest {
namespace {

using standin::CockpitView;
using standin::ShiftKey;

TEST_F(CockpitTest, ShiftEscAndPwrCloseTheMfdAndPwrOpensItAgain) {
  ASSERT_TRUE(host->click(panel, 4));
  const std::size_t keys = calls().keyInputs.size();
  EXPECT_TRUE(host->shiftKey(ShiftKey::Left, keycode::Escape));
  EXPECT_EQ(mirror(), nullptr);
  EXPECT_TRUE(host->externDisplays().empty());
  EXPECT_EQ(calls().keyInputs.size(), keys) << "Escape never reached the remote display";
  host->frame();
  ASSERT_TRUE(host->click(panel, standin::cockpit::powerButton));
  expectStartedOver();
  ASSERT_TRUE(host->click(panel, standin::cockpit::powerButton));
  EXPECT_EQ(mirror(), nullptr);
}

struct RecreationCase {
  const char* name;
  CockpitView view;
  void (*act)(standin::Host&, const std::vector<ObjectHandle>& vessels, int panel);
};

void PrintTo(const RecreationCase& c, std::ostream* os) { *os << c.name; }

class RecreationTest : public CockpitTest, public ::testing::WithParamInterface<RecreationCase> {
 protected:
  // The messages the mode's procedure was sent since the given count.
  std::vector<std::string> messagesSince(std::size_t from) {
    std::vector<std::string> messages;
    const auto& events = calls().displayEvents;
    for (std::size_t i = from; i < events.size(); ++i) {
      if (events[i].rfind("message", 0) == 0) messages.emplace_back(events[i]);
    }
    return messages;
  }
};

// Every one of these deletes the mirror and makes a new one, which starts
// over: the guide says so.
TEST_P(RecreationTest, TheMirrorStartsOver) {
  while (host->cockpitView() != GetParam().view) host->switchCockpitView();
  for (int button : {0, 2, 4}) ASSERT_TRUE(host->click(panel, button));
  // Told apart by the serial of its remote display, not by address: a new
  // object may well take the old one's memory.
  const std::uint64_t oldRemote = host->serialOf(host->externDisplaysOf(panel).at(0));
  const std::size_t events = calls().displayEvents.size();
  GetParam().act(*host, vessels, panel);
  ASSERT_NE(mirror(), nullptr);
  EXPECT_NE(host->serialOf(host->externDisplaysOf(panel).at(0)), oldRemote);
  EXPECT_EQ(messagesSince(events), (std::vector<std::string>{"message 2", "message 4", "message 1"}));
  const auto& all = calls().displayEvents;
  const auto opened = std::find(all.rbegin(), all.rend(), "message 1");
  EXPECT_NE(std::find(all.rbegin(), opened, "RecallStatus"), opened) << "the new mirror is told to recall";
  expectStartedOver();
  host->frame();
}

INSTANTIATE_TEST_SUITE_P(
    Cockpit, RecreationTest,
    ::testing::Values(RecreationCase{"ViewSwitch", CockpitView::Glass,
                                     [](standin::Host& h, const auto&, int) { h.switchCockpitView(); }},
                      RecreationCase{"PanelSwitch", CockpitView::Panel2D,
                                     [](standin::Host& h, const auto&, int) { h.switchPanel(); }},
                      RecreationCase{"FocusChange", CockpitView::Glass,
                                     [](standin::Host& h, const auto& v, int) { ASSERT_TRUE(h.setFocus(v[2])); }},
                      RecreationCase{"FocusVesselDeleted", CockpitView::Virtual,
                                     [](standin::Host& h, const auto& v, int) { ASSERT_TRUE(h.removeVessel(v[0])); }},
                      RecreationCase{"PowerOffAndOn", CockpitView::Glass,
                                     [](standin::Host& h, const auto&, int p) {
                                       h.power(p);
                                       h.power(p);
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace proxatest
