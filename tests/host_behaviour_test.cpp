// The mirror against the host as it really behaves: opening through the
// extended request, the closing order, who deletes the remote display, the
// focus vessel, and scenario blocks read by the host's own line reader.
#include <algorithm>
#include <string>
#include <vector>

#include "standin/scenario_block.h"
#include "standin/scene_file.h"
#include "tests/module_fixture.h"

namespace proxatest {
namespace {

using Events = std::vector<std::string>;

class HostBehaviourTest : public ModuleTest {
 protected:
  Events eventsSince(std::size_t from) const {
    const auto& all = calls().displayEvents;
    return Events(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
  }
};

TEST_F(HostBehaviourTest, OpeningDeclinesTheExtendedRequestAndTheHostOpensThroughMessageOne) {
  const int panel = host->openPanel(vessels[1], 256, 256);
  const std::size_t before = calls().displayEvents.size();
  ASSERT_TRUE(host->selectMode(panel, ownMode));
  const Events events = eventsSince(before);
  // The remote display's own built-in display opens in between; the
  // mirror's own opening is the frame around it.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0], "message 4");
  EXPECT_EQ(events[1], "message 1");
  EXPECT_EQ(events.back(), "RecallStatus");
}

TEST_F(HostBehaviourTest, ClosingStoresTheStatusTellsTheModeThenDeletesAndTheHostDeletesTheRemoteOnce) {
  const int panel = openMirror(1);
  ASSERT_EQ(host->externDisplays().size(), 1u);
  const std::size_t before = calls().displayEvents.size();
  host->leaveMode(panel);
  const Events events = eventsSince(before);
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0], "StoreStatus");
  EXPECT_EQ(events[1], "message 2");
  EXPECT_EQ(events.back(), "deleted");
  // The withdrawal hands the remote display back: the host deletes it, and
  // nobody deletes it a second time (the sanitizer builds would see that).
  EXPECT_TRUE(host->externDisplays().empty());
  EXPECT_EQ(calls().unregisteredExterns, 1);
  EXPECT_EQ(calls().deletedExterns, 1);
}

TEST_F(HostBehaviourTest, TheRemoteDisplayIsSwitchedToModeOneByItsConstructorAndByTheRegistration) {
  openMirror(1);
  std::vector<int> asked;
  for (const auto& request : calls().modeRequests) {
    if (request.display == remote()) asked.push_back(request.mode);
  }
  EXPECT_EQ(asked, (std::vector<int>{1, 1}));
  EXPECT_EQ(standin::externMode(remote()), 1);
}

TEST_F(HostBehaviourTest, TheRemoteDisplayIsAimedAtVesselZeroWhateverHasTheFocusAndStaysThere) {
  // A fresh external display starts on the focus vessel; the mirror turns
  // it to the first vessel of the list.
  ASSERT_TRUE(host->setFocus(vessels[2]));
  openMirror(1);
  EXPECT_EQ(remote()->GetVessel(), vessels[0]);
  // The host tells every display of a change of focus; the remote display
  // keeps its target.
  ASSERT_TRUE(host->setFocus(vessels[1]));
  EXPECT_EQ(remote()->GetVessel(), vessels[0]);
}

TEST_F(HostBehaviourTest, TeardownWithMirrorsOpenDeletesEveryRemoteDisplayExactlyOnce) {
  for (int vessel : {0, 1, 2}) openMirror(vessel);
  // One mirror's remote display shows a mirror itself, which has a remote
  // display of its own.
  standin::ScenarioBlock nested({"MODE " + std::to_string(ownMode)});
  host->loadState(host->panelIds().front(), nested);
  ASSERT_EQ(host->externDisplays().size(), 4u);
  const int registered = static_cast<int>(calls().registeredExternSpecs.size());
  // Look at the record from the host's last moment. Misuses of the teardown
  // itself reach the fixture's referee.
  int deletedAtTheEnd = -1;
  struct Watch : oapi::Module {
    Watch(int& deleted, const testsupport::CallRecorder& calls)
        : oapi::Module(nullptr), deleted_(deleted), calls_(calls) {}
    ~Watch() override { deleted_ = calls_.deletedExterns; }
    int& deleted_;
    const testsupport::CallRecorder& calls_;
  };
  // Module objects go after every display: this one sees the final count.
  oapiRegisterModule(new Watch(deletedAtTheEnd, calls()));
  host.reset();
  EXPECT_EQ(deletedAtTheEnd, registered);
}

TEST_F(HostBehaviourTest, DeletingTheTargetOfANestedMirrorTearsItDownCleanly) {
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

TEST_F(HostBehaviourTest, TwoMirrorsInOneScenarioEachKeepTheirOwnTargetAndMode) {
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
