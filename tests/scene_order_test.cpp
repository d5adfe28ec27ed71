// The host's vessel list over a run, as the mirror's pilot sees it: where a
// deletion leaves the other vessels on each line of the host, where the
// focus goes, a remote display the host cannot re-aim when its vessel goes,
// and the disabled modes, which last until the cockpit is made anew.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/module.h"
#include "standin/frame_clock.h"
#include "standin/host.h"
#include "standin/scenario_block.h"
#include "tests/module_fixture.h"

namespace proxatest {
namespace {

using standin::HostLine;
using testsupport::nextVessel;
using testsupport::prevVessel;

constexpr const char* fiveVessels[] = {"Aurora", "Borealis", "Cygnus", "Dorado", "Eridanus"};

// A module that notes, when a vessel is deleted, what the mirror's remote
// display is aimed at then.
class DeletionWitness : public oapi::Module {
 public:
  DeletionWitness(standin::Host& host, std::vector<std::string>& seen)
      : oapi::Module(nullptr), host_(host), seen_(seen) {}
  void clbkDeleteVessel(ObjectHandle vessel) override {
    const auto displays = host_.externDisplays();
    seen_.push_back(host_.nameOf(vessel) + " goes, the remote shows " +
                    (displays.empty() ? std::string("nothing") : host_.nameOf(displays.back()->GetVessel())));
  }

 private:
  standin::Host& host_;
  std::vector<std::string>& seen_;
};

// A vessel's own mode: it writes its vessel's name, so its picture tells
// whose it is. Like the host's own modes it keeps the name it was made with.
class CargoDisplay : public MFD {
 public:
  CargoDisplay(DWORD w, DWORD h, VESSEL* vessel) : MFD(w, h, vessel), vesselName_(vessel->GetName()) {}
  void DrawDisplay(HDC dc) override {
    RECT area{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    DrawTextA(dc, vesselName_.c_str(), -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }

 private:
  const std::string vesselName_;
};

// Five vessels and the Earth on a host of the given line, and a mirror in
// the cockpit of the focus vessel, the first.
class SceneOrderTest : public RefereedTest {
 protected:
  void make(HostLine line) {
    line_ = line;
    host = std::make_unique<standin::Host>(standin::HostSetup{line, standin::misuseSinkForNewHosts(), &calls});
    for (const char* name : fiveVessels) vessels.push_back(host->addVessel(name));
    host->addPlanet("Earth");
    std::string error;
    ASSERT_TRUE(testsupport::loadOwnModule(*host, &ownMode, &error)) << error;
    oapiRegisterModule(new DeletionWitness(*host, deletions));
    panel = host->openPanel(vessels[0], 256, 256);
    ASSERT_TRUE(host->selectMode(panel, ownMode));
  }

  void TearDown() override {
    host.reset();
    RefereedTest::TearDown();
  }

  // Long enough for every display to have redrawn on its own timer, twice.
  void settle() {
    const int frames =
        static_cast<int>(2 * standin::defaultRedrawInterval(line_) / standin::FrameClock::defaultFrameLength) + 1;
    for (int i = 0; i < frames; ++i) host->frame();
  }

  ExternMFD* remote() const {
    const auto displays = host->externDisplaysOf(panel);
    return displays.empty() ? nullptr : displays.front();
  }
  const platform::Surface& remotePicture() const { return *standin::externSurface(remote()); }
  std::unique_ptr<platform::Surface> copyOf(const platform::Surface& picture) const {
    auto copy = std::make_unique<platform::Surface>(picture.width(), picture.height());
    copy->copyFrom(picture);
    return copy;
  }
  const platform::Surface& mirrorPicture() { return *host->panel(panel)->surface; }

  // What the remote display shows of each vessel, stepped through with SH+
  // before anything is deleted; the mirror is back on the first vessel after.
  void takeReferencePictures() {
    for (std::size_t i = 0; i < vessels.size(); ++i) {
      settle();
      references.emplace(fiveVessels[i], copyOf(remotePicture()));
      ASSERT_TRUE(host->click(panel, nextVessel));
    }
    for (std::size_t i = 0; i < vessels.size(); ++i) ASSERT_TRUE(host->click(panel, prevVessel));
  }

  // The mirror shows the remote's picture of the vessel with its name.
  ::testing::AssertionResult mirrorShows(const std::string& vessel) {
    settle();
    if (host->nameOf(remote()->GetVessel()) != vessel) {
      return ::testing::AssertionFailure() << "the remote is aimed at " << host->nameOf(remote()->GetVessel());
    }
    return samePixels(mirrorPicture(), *expectedPicture(*references.at(vessel), vessel.c_str()));
  }

  std::string vesselList() const {
    std::string list;
    for (ObjectHandle vessel : host->vessels()) list += (list.empty() ? "" : ",") + host->nameOf(vessel);
    return list;
  }

  ObjectHandle named(const char* name) const { return host->objectByName(name); }

  testsupport::CallRecorder calls;  // outlives the host
  std::unique_ptr<standin::Host> host;
  std::vector<ObjectHandle> vessels;
  std::vector<std::string> deletions;  // as the witness module saw them
  std::map<std::string, std::unique_ptr<platform::Surface>> references;
  int ownMode = 0;
  int panel = 0;
  HostLine line_ = HostLine::Line2016;
};

struct DeletionCase {
  const char* name;
  HostLine line;
  int stepsToTarget;  // SH+ presses from the first vessel
  const char* deleted;
  const char* list;              // the host's list afterwards
  const char* focus;             // afterwards
  const char* remoteAtDeletion;  // as the modules are told of it
  const char* shownAfter;        // by the mirror, at once
  int firstPress;                // SH+ or SH-
  const char* afterFirst;
  int secondPress;
  const char* afterSecond;
};

void PrintTo(const DeletionCase& c, std::ostream* os) { *os << c.name; }

class DeletionOrderTest : public SceneOrderTest, public ::testing::WithParamInterface<DeletionCase> {};

TEST_P(DeletionOrderTest, VesselStepsFollowTheListAsTheLineLeavesIt) {
  const DeletionCase& c = GetParam();
  make(c.line);
  takeReferencePictures();
  for (int i = 0; i < c.stepsToTarget; ++i) ASSERT_TRUE(host->click(panel, nextVessel));

  ASSERT_TRUE(host->removeVessel(named(c.deleted)));
  EXPECT_EQ(vesselList(), c.list);
  EXPECT_EQ(host->nameOf(host->focus()), c.focus);
  // The modules hear of it before the host re-aims anything.
  EXPECT_EQ(deletions,
            std::vector<std::string>{std::string(c.deleted) + " goes, the remote shows " + c.remoteAtDeletion});
  EXPECT_TRUE(mirrorShows(c.shownAfter));
  ASSERT_TRUE(host->click(panel, c.firstPress));
  EXPECT_TRUE(mirrorShows(c.afterFirst));
  ASSERT_TRUE(host->click(panel, c.secondPress));
  EXPECT_TRUE(mirrorShows(c.afterSecond));
}

constexpr int next = nextVessel;
constexpr int prev = prevVessel;

// clang-format off
const DeletionCase deletionCases[] = {
    // name, line, SH+ to the target, deleted, list afterwards, focus, remote when the modules are told, shown at once, press, shown, press, shown
    {"Line2016AVesselAfterTheTarget",  HostLine::Line2016, 1, "Cygnus",   "Aurora,Borealis,Dorado,Eridanus", "Aurora",   "Borealis", "Borealis", next, "Dorado",   next, "Eridanus"},
    {"TodayAVesselAfterTheTarget",     HostLine::Today,    1, "Cygnus",   "Aurora,Borealis,Eridanus,Dorado", "Aurora",   "Borealis", "Borealis", next, "Eridanus", next, "Dorado"},
    {"Line2016AVesselBeforeTheTarget", HostLine::Line2016, 3, "Borealis", "Aurora,Cygnus,Dorado,Eridanus",   "Aurora",   "Dorado",   "Dorado",   next, "Eridanus", prev, "Dorado"},
    {"TodayAVesselBeforeTheTarget",    HostLine::Today,    3, "Borealis", "Aurora,Eridanus,Cygnus,Dorado",   "Aurora",   "Dorado",   "Dorado",   next, "Dorado",   prev, "Cygnus"},
    // The focus vessel goes: the focus moves on first, and the mirror, made
    // anew in the new focus's cockpit, starts on the first vessel, the one
    // going, until the host re-aims its remote display at the focus.
    {"Line2016TheFocusVessel",         HostLine::Line2016, 2, "Aurora",   "Borealis,Cygnus,Dorado,Eridanus", "Borealis", "Aurora",   "Borealis", prev, "Borealis", next, "Cygnus"},
    {"TodayTheFocusVessel",            HostLine::Today,    2, "Aurora",   "Eridanus,Borealis,Cygnus,Dorado", "Borealis", "Aurora",   "Borealis", prev, "Eridanus", next, "Borealis"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Deletions, DeletionOrderTest, ::testing::ValuesIn(deletionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The remote display's vessel goes and the host cannot make its mode for the
// focus: the old display object stays and goes on drawing the vessel that is
// gone, while the remote already reports the focus, whose name the mirror
// writes over that picture.
struct StuckCase {
  const char* name;
  HostLine line;
  bool vesselsOwnMode;  // else the mode inside is disabled
};

void PrintTo(const StuckCase& c, std::ostream* os) { *os << c.name; }

class StuckReaimTest : public SceneOrderTest, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(StuckReaimTest, TheMirrorShowsTheGoneVesselsPictureUnderTheFocussName) {
  const StuckCase& c = GetParam();
  make(c.line);
  ASSERT_TRUE(host->click(panel, nextVessel));
  ASSERT_TRUE(host->click(panel, nextVessel));
  ASSERT_EQ(remote()->GetVessel(), named("Cygnus"));
  if (c.vesselsOwnMode) {
    const int cargo = host->registerVesselMode(
        named("Cygnus"), "Cargo", [](DWORD w, DWORD h, VESSEL* v) -> MFD* { return new CargoDisplay(w, h, v); });
    standin::ScenarioBlock toCargo({"MODE " + std::to_string(cargo)});
    host->loadState(panel, toCargo);
    ASSERT_EQ(standin::externMode(remote()), cargo);
  } else {
    host->disableMode(1);
  }
  settle();
  const auto before = copyOf(remotePicture());

  ASSERT_TRUE(host->removeVessel(named("Cygnus")));
  EXPECT_EQ(deletions, std::vector<std::string>{"Cygnus goes, the remote shows Cygnus"});
  EXPECT_EQ(remote()->GetVessel(), host->focus()) << "the remote takes the focus at once";
  settle();
  EXPECT_TRUE(samePixels(remotePicture(), *before)) << "it still draws for Cygnus";
  EXPECT_TRUE(samePixels(mirrorPicture(), *expectedPicture(*before, "Aurora")));
}

// clang-format off
const StuckCase stuckCases[] = {
    {"Line2016ItsModeDisabled",          HostLine::Line2016, false},
    {"TodayItsModeDisabled",             HostLine::Today,    false},
    {"Line2016AVesselsOwnModeTheFocusLacks", HostLine::Line2016, true},
    {"TodayAVesselsOwnModeTheFocusLacks",    HostLine::Today,    true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Deletions, StuckReaimTest, ::testing::ValuesIn(stuckCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Disabled modes last until the focus moves, and the cockpit is made anew
// before they are enabled again.
class DisabledModesTest : public SceneOrderTest {
 protected:
  void SetUp() override { make(HostLine::Line2016); }

  bool blank(int mfd) {
    platform::Surface black(256, 256);
    black.fill(0x000000);
    return samePixels(*host->panel(mfd)->surface, black);
  }
};

TEST_F(DisabledModesTest, AnMfdClosedByADisabledModeStaysClosedWhenTheFocusMoves) {
  const int left = host->openPanel(vessels[0], 256, 256);
  const int map = host->modeByName("Map");
  ASSERT_TRUE(host->selectMode(left, map));
  host->disableMode(map);
  settle();
  EXPECT_TRUE(blank(left));
  ASSERT_TRUE(host->setFocus(named("Borealis")));
  settle();
  EXPECT_TRUE(blank(left)) << "the cockpit of Borealis has it closed";
  // Now the pilot can pick the mode again.
  EXPECT_TRUE(host->selectMode(left, map));
  settle();
  EXPECT_FALSE(blank(left));
}

// A mode that a display object disables as it opens (as a vessel's code may
// do when its cockpit is made) is enabled again once the focus has moved: the
// list is emptied after the cockpit is made anew.
TEST_F(DisabledModesTest, WhatTheNewCockpitDisablesAsItOpensIsEnabledAfterIt) {
  const int map = host->modeByName("Map");
  standin::Host& h = *host;
  const int lockout = host->registerMode("Lockout", 0x26, [&h, map](DWORD w, DWORD hgt, VESSEL* v) -> MFD* {
    h.disableMode(map);
    return new CargoDisplay(w, hgt, v);
  });
  const int left = host->openPanel(vessels[0], 256, 256);
  const int right = host->openPanel(vessels[0], 256, 256);
  ASSERT_TRUE(host->selectMode(left, lockout));
  EXPECT_FALSE(host->selectMode(right, map)) << "disabled by Lockout";
  ASSERT_TRUE(host->setFocus(named("Borealis")));
  EXPECT_EQ(host->panel(left)->mode, lockout) << "made anew";
  EXPECT_TRUE(host->selectMode(right, map));
  settle();
  EXPECT_FALSE(blank(right));
}

}  // namespace
}  // namespace proxatest
