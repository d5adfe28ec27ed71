// A mirror's life with its MFD's mode: what it asks of the host as it opens
// and closes, where its remote display starts, and that its remote displays
// go with it, with its vessel's panel and with the host.
#include <string>
#include <vector>

#include "standin/scenario_block.h"
#include "tests/module_fixture.h"
#include "testsupport/pilot_view.h"

namespace proxatest {
namespace {

using Events = std::vector<std::string>;

class LifecycleTest : public ModuleTest {
 protected:
  Events eventsSince(std::size_t from) const {
    const auto& all = calls().displayEvents;
    return Events(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
  }
};

TEST_F(LifecycleTest, OpeningDeclinesTheExtendedRequestAndTheHostOpensThroughMessageOne) {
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

TEST_F(LifecycleTest, ClosingStoresTheStatusTellsTheModeThenDeletesAndTheHostDeletesTheRemoteOnce) {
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

TEST_F(LifecycleTest, TheRemoteDisplayIsSwitchedToModeOneByItsConstructorAndByTheRegistration) {
  openMirror(1);
  std::vector<int> asked;
  for (const auto& request : calls().modeRequests) {
    if (request.display == remote()) asked.push_back(request.mode);
  }
  EXPECT_EQ(asked, (std::vector<int>{1, 1}));
  EXPECT_EQ(standin::externMode(remote()), 1);
}

TEST_F(LifecycleTest, TheRemoteDisplayIsAimedAtVesselZeroWhateverHasTheFocusAndStaysThere) {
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

TEST_F(LifecycleTest, TeardownWithMirrorsOpenDeletesEveryRemoteDisplayExactlyOnce) {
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

TEST_F(ModuleTest, MirrorOnTheSecondVesselStartsOnVesselZeroInModeOne) {
  openMirror(1);
  ASSERT_NE(remote(), nullptr);
  EXPECT_EQ(remote()->GetVessel(), vessels[0]);
  EXPECT_EQ(standin::externMode(remote()), 1);
}

TEST_F(ModuleTest, ReopeningStartsAfreshOnVesselZeroModeOne) {
  const int panel = openMirror(1);
  host->click(panel, 0);  // next vessel
  host->click(panel, 2);  // next mode
  host->click(panel, 4);  // commit
  host->leaveMode(panel);
  EXPECT_TRUE(host->externDisplays().empty());
  ASSERT_TRUE(host->selectMode(panel, ownMode));
  EXPECT_EQ(remote()->GetVessel(), vessels[0]);
  EXPECT_EQ(standin::externMode(remote()), 1);
  EXPECT_EQ(host->label(panel, testsupport::commit),
            testsupport::browsingButtons[testsupport::commit].label);  // browsing again
}

TEST_F(ModuleTest, ClosingTheModeWithdrawsTheRemoteDisplay) {
  const int panel = openMirror(1);
  ASSERT_EQ(host->externDisplays().size(), 1u);
  host->leaveMode(panel);
  EXPECT_TRUE(host->externDisplays().empty());
  EXPECT_EQ(calls().unregisteredExterns, 1);
}

// A frame runs only in every thousandth opening, ten times in all, so nearly all mirrors close
// without having lived through one. The two counts must match: each registration has its own
// withdrawal.
TEST_F(ModuleTest, TenThousandOpeningsLeaveNothingRegistered) {
  const int panel = host->openPanel(vessels[1], 128, 128);
  for (int i = 0; i < 10000; ++i) {
    ASSERT_TRUE(host->selectMode(panel, ownMode));
    if (i % 1000 == 0) host->frame();
    host->leaveMode(panel);
  }
  EXPECT_TRUE(host->externDisplays().empty());
  EXPECT_EQ(calls().registeredExternSpecs.size(), 10000u);
  EXPECT_EQ(calls().unregisteredExterns, 10000);
}

// The vessel removed carries the panel and is not the one shown, since a new mirror is aimed at
// vessel zero.
TEST_F(ModuleTest, ClosingTheVesselsPanelClosesItsMirror) {
  openMirror(1);
  ASSERT_TRUE(host->removeVessel(vessels[1]));
  EXPECT_TRUE(host->externDisplays().empty());
}

}  // namespace
}  // namespace proxatest
