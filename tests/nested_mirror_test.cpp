// A mirror inside a remote display, made by a MODE line of the module's own
// number: when the vessels its displays are aimed at go, every display ends
// up on a vessel that is still there, and the inner mirror goes cleanly.
#include <algorithm>
#include <string>

#include "standin/scenario_block.h"
#include "tests/module_fixture.h"

namespace proxatest {
namespace {

struct NestedCase {
  const char* name;
  int focus;  // the vessel in focus; vessel 0, the target, is deleted
};

void PrintTo(const NestedCase& c, std::ostream* os) { *os << c.name; }

class NestedMirrorTest : public ModuleTest, public ::testing::WithParamInterface<NestedCase> {};

// A mirror inside a remote display, aimed at the first vessel, which goes:
// every display ends up on a vessel that is still there.
TEST_P(NestedMirrorTest, DeletingTheFirstVesselLeavesEveryDisplayOnALiveOne) {
  ASSERT_TRUE(host->setFocus(vessels[static_cast<std::size_t>(GetParam().focus)]));
  const int panel = openMirror(GetParam().focus);
  standin::ScenarioBlock nest({"MODE " + std::to_string(ownMode)});
  host->loadState(panel, nest);
  ASSERT_EQ(host->externDisplays().size(), 2u) << "the inner mirror has its own remote display";
  host->frame();
  ASSERT_TRUE(host->removeVessel(vessels[0]));
  const auto live = host->vessels();
  for (ExternMFD* display : host->externDisplays()) {
    EXPECT_NE(std::find(live.begin(), live.end(), display->GetVessel()), live.end());
  }
  host->frame();
}

INSTANTIATE_TEST_SUITE_P(Removal, NestedMirrorTest,
                         ::testing::Values(NestedCase{"TheTarget", 1}, NestedCase{"TheFocus", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModuleTest, DeletingTheTargetOfANestedMirrorTearsItDownCleanly) {
  // The outer remote display shows a mirror, whose own remote display is
  // registered after it. Deleting the vessel both are aimed at re-creates
  // the outer one's display, and with it the inner mirror goes, withdrawing
  // its remote display while the host is still walking its list.
  const int panel = openMirror(1);
  standin::ScenarioBlock nested({"VESSEL Cygnus", "MODE " + std::to_string(ownMode)});
  host->loadState(panel, nested);
  ASSERT_EQ(host->externDisplays().size(), 2u);
  host->frame();
  ASSERT_TRUE(host->removeVessel(vessels[2]));
  host->frame();
  EXPECT_EQ(host->externDisplays().size(), 2u) << "a new inner mirror, with its own remote display";
  EXPECT_EQ(host->externDisplays().front()->GetVessel(), host->focus());
}

}  // namespace
}  // namespace proxatest
