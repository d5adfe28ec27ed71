// An MFD's lines in a scenario: what the host's line reader hands over, what
// each line read back makes the mirror ask of the host, and what it writes
// when the scenario is saved.
#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "standin/scenario_block.h"
#include "standin/scene_file.h"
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
  std::vector<int> asked;          // modes asked of the remote display
  std::vector<int> aimedAt;        // vessels (list indices) it was aimed at
  int mode;                        // its mode afterwards
  int vessel;                      // its vessel afterwards
  int button;                      // pressed afterwards: 0 next vessel, 1 previous
  int vesselAfterButton;           // steps from the vessel index the lines left
  std::vector<std::string> lines;  // read back, in this order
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

// A lone VESSEL line asks for no mode: the remote display stays on mode 1.
LineCase vesselLine(const char* name, std::string line, std::vector<int> aimedAt, int vessel, int button,
                    int vesselAfterButton) {
  return {name, {}, std::move(aimedAt), 1, vessel, button, vesselAfterButton, {std::move(line)}};
}

// A lone MODE line aims at no vessel: the remote display stays on the first,
// and the next-vessel button takes it to the second.
LineCase modeLine(const char* name, std::string line, std::vector<int> asked, int mode) {
  return {name, std::move(asked), {}, mode, 0, 0, 1, {std::move(line)}};
}

// clang-format off
const LineCase vesselLines[] = {
    // name, line, aimedAt, vessel, button, vesselAfterButton
    vesselLine("UpperCaseVessel",                "VESSEL Cygnus",     {2}, 2, 1, 1),
    vesselLine("LowerCaseVessel",                "vessel borealis",   {1}, 1, 1, 0),
    vesselLine("MixedCaseVessel",                "VeSsEl CYGNUS",     {2}, 2, 1, 1),
    vesselLine("TheReaderTrimsTrailingBlanks",   "VESSEL Cygnus \t ", {2}, 2, 1, 1),
    vesselLine("AnyCharacterSeparatesTheName",   "VESSEL_Cygnus",     {2}, 2, 1, 1),
    vesselLine("SecondSpaceBelongsToTheName",    "VESSEL  Cygnus",    {},  0, 0, 1),
    vesselLine("LongerKeywordShiftsTheName",     "VESSELS Cygnus",    {},  0, 0, 1),
    vesselLine("CarriageReturnBelongsToTheName", "VESSEL Cygnus\r",   {},  0, 0, 1),
    vesselLine("VesselKeywordAlone",             "VESSEL",            {},  0, 0, 1),
    vesselLine("VesselKeywordAndSpace",          "VESSEL ",           {},  0, 0, 1),
    vesselLine("LowerVesselKeywordAndSpace",     "vessel ",           {},  0, 0, 1),
    vesselLine("UnknownVessel",                  "VESSEL Nowhere",    {},  0, 0, 1),
    vesselLine("PlanetIsNoTarget",               "VESSEL Earth",      {},  0, 0, 1),
};

const LineCase modeLines[] = {
    // name, line, asked, mode
    modeLine("UpperCaseMode",               "MODE 3",           {3},       3),
    modeLine("LowerCaseMode",               "mode 2",           {2},       2),
    modeLine("MixedCaseMode",               "MoDe 4",           {4},       4),
    modeLine("ModelCountsAsMode",           "MODEL 7",          {7},       7),
    modeLine("ModeWithoutSpace",            "MODEX2",           {2},       2),
    modeLine("ModeZeroAsksNothing",         "MODE 0",           {},        1),
    modeLine("ModeWithoutDigits",           "MODE abc",         {},        1),
    modeLine("ModeSignWithoutDigits",       "MODE -",           {},        1),
    modeLine("NegativeModeIsRefused",       "MODE -3",          {-3},      1),
    modeLine("BlanksAndPlusSign",           "MODE  \t+4",       {4},       4),
    modeLine("UnknownModeIsRefused",        "MODE  +12",        {12},      1),
    modeLine("DigitsEndAtTheFirstNonDigit", "MODE 3abc",        {3},       3),
    modeLine("ModeBeforeCarriageReturn",    "MODE 3\r",         {3},       3),
    modeLine("LargestInt",                  "MODE 2147483647",  {INT_MAX}, 1),
    modeLine("PastTheLargestInt",           "MODE 2147483648",  {},        1),
    modeLine("SmallestInt",                 "MODE -2147483648", {INT_MIN}, 1),
    modeLine("PastTheSmallestInt",          "MODE -2147483649", {},        1),
    modeLine("ModeKeywordAlone",            "MODE",             {},        1),
    modeLine("ModeKeywordAndSpace",         "MODE ",            {},        1),
};

const LineCase severalLines[] = {
    // name, asked, aimedAt, mode, vessel, button, vesselAfterButton, lines
    {"TheReaderCutsComments",             {3},     {2},    3, 2, 1, 1, {"VESSEL Cygnus ; the target", "MODE 3;4"}},
    {"LaterVesselWins",                   {},      {2, 0}, 1, 0, 0, 1, {"VESSEL Cygnus", "VESSEL Aurora"}},
    {"UnknownLaterVesselKeepsTheEarlier", {},      {2},    1, 2, 1, 1, {"VESSEL Cygnus", "VESSEL Nowhere"}},
    {"LaterModeWins",                     {3, 2},  {},     2, 0, 0, 1, {"MODE 3", "MODE 2"}},
    {"RefusedLaterModeKeepsTheEarlier",   {3, 99}, {},     3, 0, 0, 1, {"MODE 3", "MODE 99"}},
    {"ReadingStopsAtTheEndOfTheBlock",    {2},     {},     2, 0, 0, 1, {"MODE 2", "END_MFD", "BEGIN_MFD Right", "TYPE User", "MODE 3", "VESSEL Cygnus"}},
    {"TheEndOfTheBlockInAnyCase",         {},      {2},    1, 2, 1, 1, {"VESSEL Cygnus", "end_mfd trailing", "MODE 3"}},
    {"TheReaderEndsAtEnd",                {2},     {},     2, 0, 0, 1, {"MODE 2", "end", "MODE 3"}},
    {"ModeThenVessel",                    {4},     {1},    4, 1, 0, 2, {"MODE 4", "VESSEL Borealis"}},
    {"OtherLinesAreIgnored",              {},      {},     1, 0, 0, 1, {"", "; VESSEL Cygnus", "-MODE 3", "TARGET Cygnus", "MFD 3", "VESSE Cygnus", "MOD 3"}},
};
// clang-format on

// One instantiation over the three tables, so each case keeps its name.
std::vector<LineCase> allLineCases() {
  std::vector<LineCase> all(std::begin(vesselLines), std::end(vesselLines));
  all.insert(all.end(), std::begin(modeLines), std::end(modeLines));
  all.insert(all.end(), std::begin(severalLines), std::end(severalLines));
  return all;
}

// Modes 1 to 10 are the host's, 11 is the module's own; no other is known.
// The lines pass through the host's line reader, as in a scenario file.
INSTANTIATE_TEST_SUITE_P(Lines, LineTest, ::testing::ValuesIn(allLineCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenarioLinesTest, AfterTheTargetIsDeletedTheFocusVesselIsSaved) {
  // The host turns a display whose vessel goes to the focus vessel.
  standin::ScenarioBlock block({"VESSEL Cygnus", "MODE 3"});
  host->loadState(panel, block);
  ASSERT_TRUE(host->setFocus(vessels[1]));
  ASSERT_TRUE(host->removeVessel(vessels[2]));
  EXPECT_EQ(saved(), (std::vector<std::string>{"VESSEL Borealis", "MODE 3"}));
}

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

TEST_F(ModuleTest, AScenariosMirrorReadsItsLinesAndIsNotToldToRecall) {
  const int panel = host->openPanel(vessels[0], 256, 256);
  standin::ScenarioBlock block({"VESSEL Cygnus", "MODE 2"});
  const std::size_t events = calls().displayEvents.size();
  ASSERT_TRUE(host->openFromScenario(panel, ownMode, block));
  const auto& all = calls().displayEvents;
  EXPECT_EQ(std::count(all.begin() + static_cast<std::ptrdiff_t>(events), all.end(), "RecallStatus"), 0);
  EXPECT_EQ(remote()->GetVessel(), vessels[2]);
  EXPECT_EQ(standin::externMode(remote()), 2);
}

TEST_F(ModuleTest, TwoMirrorsInOneScenarioEachKeepTheirOwnTargetAndMode) {
  // The host's line reader runs on past a block's END_MFD into the next
  // MFD's block; each mirror must stop at its own block's end.
  standin::SceneFile scenario;
  scenario.vessels = {"Aurora", "Borealis", "Cygnus"};
  // clang-format off
  scenario.mfds = {
    // vessel,     width, height, mode,       lines,                         line
      {"Aurora",   256,   256,    "ProxaMFD", {"VESSEL Cygnus", "MODE 3"},   0},
      {"Borealis", 256,   256,    "ProxaMFD", {"VESSEL Borealis", "MODE 2"}, 0},
  };
  // clang-format on
  host.reset();
  host = std::make_unique<standin::Host>();
  std::string error;
  ASSERT_TRUE(testsupport::loadOwnModule(*host, nullptr, &error)) << error;
  std::vector<int> panels;
  ASSERT_TRUE(standin::applyScene(*host, scenario, &panels, &error)) << error;
  ASSERT_EQ(panels.size(), 2u);
  for (std::size_t i = 0; i < panels.size(); ++i) {
    const auto remotes = host->externDisplaysOf(panels[i]);
    ASSERT_EQ(remotes.size(), 1u);
    EXPECT_EQ(host->nameOf(remotes[0]->GetVessel()), i == 0 ? "Cygnus" : "Borealis");
    EXPECT_EQ(standin::externMode(remotes[0]), i == 0 ? 3 : 2);
  }
}

TEST(ScenarioReader, TrimsCutsCommentsAndNulsAndEndsOnlyAtEnd) {
  using namespace std::string_literals;
  standin::ScenarioBlock reader({"  VESSEL Cygnus \t", "MODE 3 ; comment", "; only a comment", "\t",
                                 "VESSEL Aurora  \0; MODE 2"s, "END_MFD", "BEGIN_MFD Right", "End", "MODE 4"});
  std::vector<std::string> read;
  char* line = nullptr;
  while (reader.nextLine(line)) read.emplace_back(line);
  // A NUL ends a line as it ends a C text; the blanks before it go too.
  EXPECT_EQ(read, (std::vector<std::string>{"VESSEL Cygnus", "MODE 3", "", "", "VESSEL Aurora", "END_MFD",
                                            "BEGIN_MFD Right"}));
  EXPECT_FALSE(reader.nextLine(line)) << "it stays at the end";
}

}  // namespace
}  // namespace proxatest
