// The mirror's own lines in a scenario: what each line read back makes it ask
// of the host, and what it writes when the scenario is saved.
#include <climits>
#include <string>
#include <vector>

#include "standin/scenario_block.h"
#include "tests/module_fixture.h"

namespace proxatest {
namespace {

class ScenarioLinesTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    // A fourth vessel whose name differs from the third only by trailing spaces.
    vessels.push_back(host->addVessel("Cygnus  "));
    panel = openMirror(1);
  }

  std::vector<std::string> saved() {
    standin::ScenarioBlock block;
    host->saveState(panel, block);
    return block.lines();
  }

  int panel = 0;
};

struct LineCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<int> asked;     // modes asked of the remote display
  std::vector<int> aimedAt;   // vessels (list indices) it was aimed at
  int mode;                   // its mode afterwards
  int vessel;                 // its vessel afterwards
  int button;                 // pressed afterwards: 0 next vessel, 1 previous
  int vesselAfterButton;      // steps from the vessel index the lines left
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineTest : public ScenarioLinesTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, LinesSteerTheRemoteDisplay) {
  const LineCase& c = GetParam();
  const auto& calls = host->calls();
  const std::size_t requestsBefore = calls.modeRequests.size();
  const std::size_t aimsBefore = calls.vesselAims.size();

  standin::ScenarioBlock block(c.lines);
  host->loadState(panel, block);

  std::vector<int> asked;
  for (std::size_t i = requestsBefore; i < calls.modeRequests.size(); ++i) {
    EXPECT_EQ(calls.modeRequests[i].display, remote());
    asked.push_back(calls.modeRequests[i].mode);
  }
  std::vector<int> aimed;
  for (std::size_t i = aimsBefore; i < calls.vesselAims.size(); ++i) aimed.push_back(vesselIndexOf(calls.vesselAims[i].vessel));
  EXPECT_EQ(asked, c.asked);
  EXPECT_EQ(aimed, c.aimedAt);
  EXPECT_EQ(standin::externMode(remote()), c.mode);
  EXPECT_EQ(vesselIndexOf(remote()->GetVessel()), c.vessel);

  // Saving writes back what the remote display shows.
  const std::string name = host->nameOf(vessels.at(static_cast<std::size_t>(c.vessel)));
  EXPECT_EQ(saved(), (std::vector<std::string>{"VESSEL " + name, "MODE " + std::to_string(c.mode)}));

  ASSERT_TRUE(host->pressButton(panel, c.button, 1));
  EXPECT_EQ(vesselIndexOf(remote()->GetVessel()), c.vesselAfterButton);
}

// Modes 1 to 4 are the host's, 5 is the module's own; no other is known.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineTest,
    ::testing::Values(
        LineCase{"UpperCaseVessel", {"VESSEL Cygnus"}, {}, {2}, 1, 2, 1, 1},
        LineCase{"LowerCaseVessel", {"vessel borealis"}, {}, {1}, 1, 1, 1, 0},
        LineCase{"MixedCaseVessel", {"VeSsEl CYGNUS"}, {}, {2}, 1, 2, 1, 1},
        LineCase{"TrailingSpacesBelongToTheName", {"VESSEL Cygnus  "}, {}, {3}, 1, 3, 1, 2},
        LineCase{"AnyCharacterSeparatesTheName", {"VESSEL_Cygnus"}, {}, {2}, 1, 2, 1, 1},
        LineCase{"SecondSpaceBelongsToTheName", {"VESSEL  Cygnus"}, {}, {}, 1, 0, 0, 1},
        LineCase{"LongerKeywordShiftsTheName", {"VESSELS Cygnus"}, {}, {}, 1, 0, 0, 1},
        LineCase{"CarriageReturnBelongsToTheName", {"VESSEL Cygnus\r"}, {}, {}, 1, 0, 0, 1},
        LineCase{"VesselKeywordAlone", {"VESSEL"}, {}, {}, 1, 0, 0, 1},
        LineCase{"VesselKeywordAndSpace", {"VESSEL "}, {}, {}, 1, 0, 0, 1},
        LineCase{"LowerVesselKeywordAndSpace", {"vessel "}, {}, {}, 1, 0, 0, 1},
        LineCase{"UnknownVessel", {"VESSEL Nowhere"}, {}, {}, 1, 0, 0, 1},
        LineCase{"PlanetIsNoTarget", {"VESSEL Earth"}, {}, {}, 1, 0, 0, 1},
        LineCase{"UpperCaseMode", {"MODE 3"}, {3}, {}, 3, 0, 0, 1},
        LineCase{"LowerCaseMode", {"mode 2"}, {2}, {}, 2, 0, 0, 1},
        LineCase{"MixedCaseMode", {"MoDe 4"}, {4}, {}, 4, 0, 0, 1},
        LineCase{"ModelCountsAsMode", {"MODEL 7"}, {7}, {}, 1, 0, 0, 1},
        LineCase{"ModeWithoutSpace", {"MODEX2"}, {2}, {}, 2, 0, 0, 1},
        LineCase{"ModeZeroAsksNothing", {"MODE 0"}, {}, {}, 1, 0, 0, 1},
        LineCase{"ModeWithoutDigits", {"MODE abc"}, {}, {}, 1, 0, 0, 1},
        LineCase{"ModeSignWithoutDigits", {"MODE -"}, {}, {}, 1, 0, 0, 1},
        LineCase{"NegativeModeIsRefused", {"MODE -3"}, {-3}, {}, 1, 0, 0, 1},
        LineCase{"BlanksAndPlusSign", {"MODE  \t+4"}, {4}, {}, 4, 0, 0, 1},
        LineCase{"UnknownModeIsRefused", {"MODE  +12"}, {12}, {}, 1, 0, 0, 1},
        LineCase{"DigitsEndAtTheFirstNonDigit", {"MODE 3abc"}, {3}, {}, 3, 0, 0, 1},
        LineCase{"ModeBeforeCarriageReturn", {"MODE 3\r"}, {3}, {}, 3, 0, 0, 1},
        LineCase{"LargestInt", {"MODE 2147483647"}, {INT_MAX}, {}, 1, 0, 0, 1},
        LineCase{"PastTheLargestInt", {"MODE 2147483648"}, {}, {}, 1, 0, 0, 1},
        LineCase{"SmallestInt", {"MODE -2147483648"}, {INT_MIN}, {}, 1, 0, 0, 1},
        LineCase{"PastTheSmallestInt", {"MODE -2147483649"}, {}, {}, 1, 0, 0, 1},
        LineCase{"ModeKeywordAlone", {"MODE"}, {}, {}, 1, 0, 0, 1},
        LineCase{"ModeKeywordAndSpace", {"MODE "}, {}, {}, 1, 0, 0, 1},
        LineCase{"LaterVesselWins", {"VESSEL Cygnus", "VESSEL Aurora"}, {}, {2, 0}, 1, 0, 0, 1},
        LineCase{"UnknownLaterVesselKeepsTheEarlier", {"VESSEL Cygnus", "VESSEL Nowhere"}, {}, {2}, 1, 2, 1, 1},
        LineCase{"LaterModeWins", {"MODE 3", "MODE 2"}, {3, 2}, {}, 2, 0, 0, 1},
        LineCase{"RefusedLaterModeKeepsTheEarlier", {"MODE 3", "MODE 9"}, {3, 9}, {}, 3, 0, 0, 1},
        LineCase{"ModeThenVessel", {"MODE 4", "VESSEL Borealis"}, {4}, {1}, 4, 1, 0, 2},
        LineCase{"OtherLinesAreIgnored",
                 {"", "; VESSEL Cygnus", " MODE 3", "TARGET Cygnus", "MFD 3", "VESSE Cygnus", "MOD 3"},
                 {}, {}, 1, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenarioLinesTest, SavingWithTheTargetDeletedWritesOnlyTheMode) {
  standin::ScenarioBlock block({"VESSEL Cygnus", "MODE 3"});
  host->loadState(panel, block);
  ASSERT_TRUE(host->removeVessel(vessels[2]));
  EXPECT_EQ(saved(), std::vector<std::string>{"MODE 3"});
}

}  // namespace
}  // namespace proxatest

namespace proxatest {
namespace {

// The mode buttons step over the module's own mode, but a saved MODE line is
// applied as it stands: the remote display then shows a mirror of its own.
// That nests one level deep, paints, and comes apart cleanly.
TEST_F(ScenarioLinesTest, OwnModeLineNestsAMirrorInTheRemoteDisplay) {
  ExternMFD* outer = remote();
  standin::ScenarioBlock block({"VESSEL Cygnus", "MODE " + std::to_string(ownMode)});
  host->loadState(panel, block);
  EXPECT_EQ(standin::externMode(outer), ownMode);
  ASSERT_EQ(host->externDisplays().size(), 2u) << "the nested mirror has a remote display of its own";
  ExternMFD* inner = host->externDisplays().back();
  EXPECT_EQ(standin::externMode(inner), 1);

  host->frame();
  host->frame();
  EXPECT_EQ(saved(), (std::vector<std::string>{"VESSEL Cygnus", "MODE " + std::to_string(ownMode)}));

  host->leaveMode(panel);
  EXPECT_TRUE(host->externDisplays().empty());
}

}  // namespace
}  // namespace proxatest
