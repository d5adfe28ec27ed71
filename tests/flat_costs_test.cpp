// Costs that stay flat however large the scene: what the mirror asks of the
// host for one press of SH+ or SH- anywhere in a long vessel list, what the
// host keeps of the displays it deleted however often the mode opens, and
// what a command of the bench costs however many MFDs are open.
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "standin/extern_registry.h"
#include "standin/scenario_block.h"
#include "tests/module_fixture.h"
#include "tests/panel_fixture.h"
#include "testsupport/pilot_view.h"

namespace proxatest {
namespace {

using testsupport::nextVessel;
using testsupport::prevVessel;

constexpr int longList = 10000;

std::string shipName(int index) { return "Ship " + std::to_string(index); }

// Ten thousand vessels, the three of the standard scene first, and a mirror
// in the first one's cockpit.
class LongListTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    for (int i = static_cast<int>(vessels.size()); i < longList; ++i) host->addVessel(shipName(i));
    panel = openMirror(0);
  }

  // Aims the remote display at the vessel at that place, as a saved line
  // does.
  void aimAt(int index) {
    standin::ScenarioBlock line({"VESSEL " + host->nameOf(host->vesselByIndex(index))});
    host->loadState(panel, line);
    ASSERT_EQ(vesselIndexOf(remote()->GetVessel()), index);
  }

  // The host's vessel list as the mirror read it during one press.
  int listReadsOfPress(int button) {
    const int before = calls().vesselByIndexCalls;
    EXPECT_TRUE(host->click(panel, button));
    return calls().vesselByIndexCalls - before;
  }

  int panel = 0;
};

TEST_F(LongListTest, APressAsksAsMuchNearTheEndAsNearTheStart) {
  aimAt(1);
  const int nearTheStart = listReadsOfPress(nextVessel);
  EXPECT_EQ(vesselIndexOf(remote()->GetVessel()), 2);
  EXPECT_LT(nearTheStart, 10) << "a few look-ups, not a walk of the list";

  aimAt(longList - 3);
  EXPECT_EQ(listReadsOfPress(nextVessel), nearTheStart);
  EXPECT_EQ(vesselIndexOf(remote()->GetVessel()), longList - 2);
  EXPECT_EQ(listReadsOfPress(prevVessel), nearTheStart);
  EXPECT_EQ(vesselIndexOf(remote()->GetVessel()), longList - 3);
}

// A deletion before the target moves it up the list: the mirror looks for
// it once, and the presses after that are as cheap as before.
TEST_F(LongListTest, AfterTheTargetMovedOnlyTheFirstPressLooksForIt) {
  aimAt(1);
  const int usual = listReadsOfPress(nextVessel);
  aimAt(longList - 3);
  ASSERT_TRUE(host->removeVessel(vessels[1]));
  ASSERT_EQ(vesselIndexOf(remote()->GetVessel()), longList - 4) << "the 2016 line closes the gap";
  listReadsOfPress(nextVessel);
  EXPECT_EQ(vesselIndexOf(remote()->GetVessel()), longList - 3);
  EXPECT_EQ(listReadsOfPress(nextVessel), usual);
  EXPECT_EQ(vesselIndexOf(remote()->GetVessel()), longList - 2);
}

// --- what the host keeps of deleted displays ---------------------------------

constexpr int manyOpenings = 10000;

class DeletedDisplaysTest : public ModuleTest {
 protected:
  // The mode opened and closed again on one MFD, as a pilot flicks through
  // the modes.
  void openAndClose(int panel, int times) {
    for (int i = 0; i < times; ++i) {
      ASSERT_TRUE(host->selectMode(panel, ownMode));
      ASSERT_TRUE(host->selectMode(panel, 1));
    }
  }

  // The misuses heard since the last call; the test does not fail on them.
  std::vector<std::string> misusesHeard() { return referee.take(); }
};

TEST_F(DeletedDisplaysTest, TheHostKeepsNothingPerOpening) {
  const int panel = host->openPanel(vessels[0], 64, 64);
  openAndClose(panel, 10);
  const std::size_t afterFew = host->deletedDisplaysKept();
  openAndClose(panel, manyOpenings - 10);
  EXPECT_EQ(host->deletedDisplaysKept(), afterFew);
  EXPECT_LE(afterFew, 1u) << "a new display where a deleted one was is no deleted display";
}

// The host's index of a panel's displays, through panels whose mirrors come
// and go in any order: those that went have none, one opened again after
// the others went has its own again.
TEST_F(DeletedDisplaysTest, EachPanelFindsItsOwnDisplaysWhateverOrderTheyCameAndWent) {
  std::vector<int> panels;
  for (int i = 0; i < 4; ++i) {
    panels.push_back(host->openPanel(vessels[0], 64, 64));
    ASSERT_TRUE(host->selectMode(panels.back(), ownMode));
  }
  for (int i : {0, 1, 2}) ASSERT_TRUE(host->selectMode(panels[i], 1));
  ASSERT_TRUE(host->selectMode(panels[1], ownMode));

  const std::vector<std::size_t> expected = {0, 1, 0, 1};
  for (std::size_t i = 0; i < panels.size(); ++i) {
    EXPECT_EQ(host->externDisplaysOf(panels[i]).size(), expected[i]) << "panel " << i;
  }
  ASSERT_EQ(host->externDisplaysOf(panels[1]).size(), 1u);
  EXPECT_NE(host->externDisplaysOf(panels[1]).front(), host->externDisplaysOf(panels[3]).front());
  EXPECT_EQ(host->externDisplays().size(), 2u);
}

// A module's own display, made on the heap and withdrawn at once.
ExternMFD* registeredAndWithdrawn() {
  const MFDSPEC spec{{0, 0, 8, 8}, 6, 6, 1, 1};
  auto* display = new ExternMFD(spec);
  oapiRegisterExternMFD(display, spec);
  EXPECT_TRUE(oapiUnregisterExternMFD(display));
  return display;  // deleted by the host
}

struct StaleCase {
  const char* name;
  // What the test did to the host before the stale call, and the address
  // it calls with.
  std::function<ExternMFD*(standin::Host&, int panel, int ownMode)> stale;
  bool caught;
};

void PrintTo(const StaleCase& c, std::ostream* os) { *os << c.name; }

class StaleDisplayTest : public DeletedDisplaysTest, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(StaleDisplayTest, ACallWithADeletedDisplaysAddressIsStillCaught) {
  const StaleCase& c = GetParam();
  const int panel = host->openPanel(vessels[0], 64, 64);
  openAndClose(panel, manyOpenings);
  ExternMFD* stale = c.stale(*host, panel, ownMode);
  ASSERT_TRUE(misusesHeard().empty());

  if (!c.caught) {
    // A display the host has answers as one.
    ASSERT_TRUE(host->isRegistered(stale));
    EXPECT_EQ(stale->GetVessel(), host->vesselByIndex(0));
    EXPECT_TRUE(misusesHeard().empty());
    return;
  }
  EXPECT_FALSE(oapiUnregisterExternMFD(stale));
  const std::vector<std::string> heard = misusesHeard();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NE(heard[0].find("oapiUnregisterExternMFD of an external display that the host has deleted"),
            std::string::npos)
      << heard[0];
}

// The mirror's remote display as it is now, its mirror then closed.
ExternMFD* remoteOfAClosedMirror(standin::Host& host, int panel, int ownMode) {
  EXPECT_TRUE(host.selectMode(panel, ownMode));
  ExternMFD* remote = host.externDisplaysOf(panel).front();
  EXPECT_TRUE(host.selectMode(panel, 1));
  return remote;
}

// clang-format off
const StaleCase staleCases[] = {
    // name, the address called with, caught
    {"TheRemoteDisplayOfAClosedMirror", remoteOfAClosedMirror, true},
    // The mirror opened again has its remote display at the same address: a
    // display the host has.
    {"ANewDisplayWhereTheDeletedOneWas", [](standin::Host& host, int panel, int ownMode) {
       ExternMFD* old = remoteOfAClosedMirror(host, panel, ownMode);
       EXPECT_TRUE(host.selectMode(panel, ownMode));
       EXPECT_EQ(host.externDisplaysOf(panel).front(), old) << "the module's pool gives the slot again";
       return old;
     }, false},
    {"AHeapDisplayJustWithdrawn", [](standin::Host&, int, int) { return registeredAndWithdrawn(); }, true},
    // However many displays a module makes and withdraws, the host keeps a
    // window of them, the last ones among them.
    {"TheLastOfManyHeapDisplays", [](standin::Host& host, int, int) {
       ExternMFD* last = nullptr;
       for (int i = 0; i < 2 * standin::ExternRegistry::deletedWindow; ++i) last = registeredAndWithdrawn();
       EXPECT_LE(host.deletedDisplaysKept(), static_cast<std::size_t>(standin::ExternRegistry::deletedWindow));
       return last;
     }, true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Stale, StaleDisplayTest, ::testing::ValuesIn(staleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- a command of the bench ---------------------------------------------------

// A scene of that many mirrors on Borealis's panel, loaded, then the
// commands run one by one; what each cost in registered displays visited.
// On today's line: past the module's pool its remote displays lie on the
// heap, above 2 GiB in a 32-bit program that is large-address-aware, where
// the 2016 line cannot take them.
class SessionCostTest : public PanelToolTest {
 protected:
  std::uint64_t load(int mirrors) {
    session->setLine(standin::HostLine::Today);
    std::ofstream scene(folder + "/many.scene");
    scene << "BEGIN_SCENE\n  VESSEL Aurora\n  VESSEL Borealis\n  VESSEL Cygnus\nEND_SCENE\n";
    for (int i = 0; i < mirrors; ++i) scene << "BEGIN_MFD 8 8 ProxaMFD Borealis\n  VESSEL Cygnus\n  MODE 2\nEND_MFD\n";
    scene.close();
    EXPECT_EQ(runLines(*session, out, "load many.scene\n").result, 0);
    // A load starts a fresh host: all it visited, it visited for the load.
    return session->host()->registeredDisplaysVisited();
  }

  std::vector<std::uint64_t> visitsOf(const std::vector<std::string>& commands) {
    std::vector<std::uint64_t> visits;
    for (const std::string& command : commands) {
      const std::uint64_t before = session->host()->registeredDisplaysVisited();
      const ScriptRun run = runLines(*session, out, command + "\n");
      EXPECT_EQ(run.result, 0) << command << ": " << run.err;
      visits.push_back(session->host()->registeredDisplaysVisited() - before);
    }
    return visits;
  }
};

TEST_F(SessionCostTest, ACommandCostsAsMuchWithTenThousandMfdsAsWithTen) {
  // Commands whose work lies in one MFD or none; a frame, a save or a list
  // of the MFDs has work in each of them.
  const std::vector<std::string> commands = {"state",         "click 0",    "button 1",          "key S",    "select 2",
                                             "vessel Dorado", "mode Orbit", "open Aurora 64x64", "click 13", "menu"};
  load(10);
  const std::vector<std::uint64_t> few = visitsOf(commands);
  freshSession();
  const std::uint64_t loading = load(10000);
  EXPECT_EQ(visitsOf(commands), few);
  EXPECT_LT(loading, 10u * 10000) << "a load visits each MFD a few times";
}

}  // namespace
}  // namespace proxatest
