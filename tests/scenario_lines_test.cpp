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
    // A fourth vessel whose name differs from the third only by trailing
    // spaces, which the host's reader never delivers.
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
  std::vector<int> asked;    // modes asked of the remote display
  std::vector<int> aimedAt;  // vessels (list indices) it was aimed at
  int mode;                  // its mode afterwards
  int vessel;                // its vessel afterwards
  int button;                // pressed afterwards: 0 next vessel, 1 previous
  int vesselAfterButton;     // steps from the vessel index the lines left
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineTest : public ScenarioLinesTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, LinesSteerTheRemoteDisplay) {
  const LineCase& c = GetParam();
  const auto& calls = recorder;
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
  for (std::size_t i = aimsBefore; i < calls.vesselAims.size(); ++i)
    aimed.push_back(vesselIndexOf(calls.vesselAims[i].vessel));
  EXPECT_EQ(asked, c.asked);
  EXPECT_EQ(aimed, c.aimedAt);
  EXPECT_EQ(standin::externMode(remote()), c.mode);
  EXPECT_EQ(vesselIndexOf(remote()->GetVessel()), c.vessel);

  // Saving writes back what the remote display shows.
  const std::string name = host->nameOf(vessels.at(static_cast<std::size_t>(c.vessel)));
  EXPECT_EQ(saved(), (std::vector<std::string>{"VESSEL " + name, "MODE " + std::to_string(c.mode)}));

  ASSERT_TRUE(host->click(panel, c.button));
  EXPECT_EQ(vesselIndexOf(remote()->GetVessel()), c.vesselAfterButton);
}

// Modes 1 to 10 are the host's, 11 is the module's own; no other is known.
// The lines pass through the host's line reader, as in a scenario file.
INSTANTIATE_TEST_SUITE_P(Lines, LineTest,
                         ::testing::Values(LineCase{.name = "UpperCaseVessel",
                                                    .lines = {"VESSEL Cygnus"},
                                                    .asked = {},
                                                    .aimedAt = {2},
                                                    .mode = 1,
                                                    .vessel = 2,
                                                    .button = 1,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "LowerCaseVessel",
                                                    .lines = {"vessel borealis"},
                                                    .asked = {},
                                                    .aimedAt = {1},
                                                    .mode = 1,
                                                    .vessel = 1,
                                                    .button = 1,
                                                    .vesselAfterButton = 0},
                                           LineCase{.name = "MixedCaseVessel",
                                                    .lines = {"VeSsEl CYGNUS"},
                                                    .asked = {},
                                                    .aimedAt = {2},
                                                    .mode = 1,
                                                    .vessel = 2,
                                                    .button = 1,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "TheReaderTrimsTrailingBlanks",
                                                    .lines = {"VESSEL Cygnus \t "},
                                                    .asked = {},
                                                    .aimedAt = {2},
                                                    .mode = 1,
                                                    .vessel = 2,
                                                    .button = 1,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "TheReaderCutsComments",
                                                    .lines = {"VESSEL Cygnus ; the target", "MODE 3;4"},
                                                    .asked = {3},
                                                    .aimedAt = {2},
                                                    .mode = 3,
                                                    .vessel = 2,
                                                    .button = 1,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "AnyCharacterSeparatesTheName",
                                                    .lines = {"VESSEL_Cygnus"},
                                                    .asked = {},
                                                    .aimedAt = {2},
                                                    .mode = 1,
                                                    .vessel = 2,
                                                    .button = 1,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "SecondSpaceBelongsToTheName",
                                                    .lines = {"VESSEL  Cygnus"},
                                                    .asked = {},
                                                    .aimedAt = {},
                                                    .mode = 1,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "LongerKeywordShiftsTheName",
                                                    .lines = {"VESSELS Cygnus"},
                                                    .asked = {},
                                                    .aimedAt = {},
                                                    .mode = 1,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "CarriageReturnBelongsToTheName",
                                                    .lines = {"VESSEL Cygnus\r"},
                                                    .asked = {},
                                                    .aimedAt = {},
                                                    .mode = 1,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "VesselKeywordAlone",
                                                    .lines = {"VESSEL"},
                                                    .asked = {},
                                                    .aimedAt = {},
                                                    .mode = 1,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "VesselKeywordAndSpace",
                                                    .lines = {"VESSEL "},
                                                    .asked = {},
                                                    .aimedAt = {},
                                                    .mode = 1,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "LowerVesselKeywordAndSpace",
                                                    .lines = {"vessel "},
                                                    .asked = {},
                                                    .aimedAt = {},
                                                    .mode = 1,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "UnknownVessel",
                                                    .lines = {"VESSEL Nowhere"},
                                                    .asked = {},
                                                    .aimedAt = {},
                                                    .mode = 1,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "PlanetIsNoTarget",
                                                    .lines = {"VESSEL Earth"},
                                                    .asked = {},
                                                    .aimedAt = {},
                                                    .mode = 1,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "UpperCaseMode",
                                                    .lines = {"MODE 3"},
                                                    .asked = {3},
                                                    .aimedAt = {},
                                                    .mode = 3,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "LowerCaseMode",
                                                    .lines = {"mode 2"},
                                                    .asked = {2},
                                                    .aimedAt = {},
                                                    .mode = 2,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "MixedCaseMode",
                                                    .lines = {"MoDe 4"},
                                                    .asked = {4},
                                                    .aimedAt = {},
                                                    .mode = 4,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "ModelCountsAsMode",
                                                    .lines = {"MODEL 7"},
                                                    .asked = {7},
                                                    .aimedAt = {},
                                                    .mode = 7,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "ModeWithoutSpace",
                                                    .lines = {"MODEX2"},
                                                    .asked = {2},
                                                    .aimedAt = {},
                                                    .mode = 2,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "ModeZeroAsksNothing",
                                                    .lines = {"MODE 0"},
                                                    .asked = {},
                                                    .aimedAt = {},
                                                    .mode = 1,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "ModeWithoutDigits",
                                                    .lines = {"MODE abc"},
                                                    .asked = {},
                                                    .aimedAt = {},
                                                    .mode = 1,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "ModeSignWithoutDigits",
                                                    .lines = {"MODE -"},
                                                    .asked = {},
                                                    .aimedAt = {},
                                                    .mode = 1,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "NegativeModeIsRefused",
                                                    .lines = {"MODE -3"},
                                                    .asked = {-3},
                                                    .aimedAt = {},
                                                    .mode = 1,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "BlanksAndPlusSign",
                                                    .lines = {"MODE  \t+4"},
                                                    .asked = {4},
                                                    .aimedAt = {},
                                                    .mode = 4,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "UnknownModeIsRefused",
                                                    .lines = {"MODE  +12"},
                                                    .asked = {12},
                                                    .aimedAt = {},
                                                    .mode = 1,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "DigitsEndAtTheFirstNonDigit",
                                                    .lines = {"MODE 3abc"},
                                                    .asked = {3},
                                                    .aimedAt = {},
                                                    .mode = 3,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "ModeBeforeCarriageReturn",
                                                    .lines = {"MODE 3\r"},
                                                    .asked = {3},
                                                    .aimedAt = {},
                                                    .mode = 3,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "LargestInt",
                                                    .lines = {"MODE 2147483647"},
                                                    .asked = {INT_MAX},
                                                    .aimedAt = {},
                                                    .mode = 1,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "PastTheLargestInt",
                                                    .lines = {"MODE 2147483648"},
                                                    .asked = {},
                                                    .aimedAt = {},
                                                    .mode = 1,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "SmallestInt",
                                                    .lines = {"MODE -2147483648"},
                                                    .asked = {INT_MIN},
                                                    .aimedAt = {},
                                                    .mode = 1,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "PastTheSmallestInt",
                                                    .lines = {"MODE -2147483649"},
                                                    .asked = {},
                                                    .aimedAt = {},
                                                    .mode = 1,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "ModeKeywordAlone",
                                                    .lines = {"MODE"},
                                                    .asked = {},
                                                    .aimedAt = {},
                                                    .mode = 1,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "ModeKeywordAndSpace",
                                                    .lines = {"MODE "},
                                                    .asked = {},
                                                    .aimedAt = {},
                                                    .mode = 1,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "LaterVesselWins",
                                                    .lines = {"VESSEL Cygnus", "VESSEL Aurora"},
                                                    .asked = {},
                                                    .aimedAt = {2, 0},
                                                    .mode = 1,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "UnknownLaterVesselKeepsTheEarlier",
                                                    .lines = {"VESSEL Cygnus", "VESSEL Nowhere"},
                                                    .asked = {},
                                                    .aimedAt = {2},
                                                    .mode = 1,
                                                    .vessel = 2,
                                                    .button = 1,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "LaterModeWins",
                                                    .lines = {"MODE 3", "MODE 2"},
                                                    .asked = {3, 2},
                                                    .aimedAt = {},
                                                    .mode = 2,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "RefusedLaterModeKeepsTheEarlier",
                                                    .lines = {"MODE 3", "MODE 99"},
                                                    .asked = {3, 99},
                                                    .aimedAt = {},
                                                    .mode = 3,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "ReadingStopsAtTheEndOfTheBlock",
                                                    .lines = {"MODE 2", "END_MFD", "BEGIN_MFD Right", "TYPE User",
                                                              "MODE 3", "VESSEL Cygnus"},
                                                    .asked = {2},
                                                    .aimedAt = {},
                                                    .mode = 2,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "TheEndOfTheBlockInAnyCase",
                                                    .lines = {"VESSEL Cygnus", "end_mfd trailing", "MODE 3"},
                                                    .asked = {},
                                                    .aimedAt = {2},
                                                    .mode = 1,
                                                    .vessel = 2,
                                                    .button = 1,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "TheReaderEndsAtEnd",
                                                    .lines = {"MODE 2", "end", "MODE 3"},
                                                    .asked = {2},
                                                    .aimedAt = {},
                                                    .mode = 2,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1},
                                           LineCase{.name = "ModeThenVessel",
                                                    .lines = {"MODE 4", "VESSEL Borealis"},
                                                    .asked = {4},
                                                    .aimedAt = {1},
                                                    .mode = 4,
                                                    .vessel = 1,
                                                    .button = 0,
                                                    .vesselAfterButton = 2},
                                           LineCase{.name = "OtherLinesAreIgnored",
                                                    .lines = {"", "; VESSEL Cygnus", "-MODE 3", "TARGET Cygnus",
                                                              "MFD 3", "VESSE Cygnus", "MOD 3"},
                                                    .asked = {},
                                                    .aimedAt = {},
                                                    .mode = 1,
                                                    .vessel = 0,
                                                    .button = 0,
                                                    .vesselAfterButton = 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenarioLinesTest, AfterTheTargetIsDeletedTheFocusVesselIsSaved) {
  // The host turns a display whose vessel goes to the focus vessel.
  standin::ScenarioBlock block({"VESSEL Cygnus", "MODE 3"});
  host->loadState(panel, block);
  ASSERT_TRUE(host->setFocus(vessels[1]));
  ASSERT_TRUE(host->removeVessel(vessels[2]));
  EXPECT_EQ(saved(), (std::vector<std::string>{"VESSEL Borealis", "MODE 3"}));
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
