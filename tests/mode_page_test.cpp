// The host's mode page around a committed mirror, as a pilot works it: its
// pages of as many modes as the MFD has buttons, a pick by the button beside
// a mode on every view and by its key on MFDs 0 and 1 only, the mode already
// shown picked again changing nothing, the host's keys first, and PWR, SEL,
// MNU and Shift+Esc on an MFD that is off.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/module_fixture.h"

namespace proxatest {
namespace {

using standin::CockpitView;
using standin::MfdPage;

constexpr DWORD keyF1 = standin::cockpit::keyModePage;
constexpr DWORD keyF2 = standin::cockpit::keyNextPage;
constexpr DWORD keyGrave = standin::cockpit::keyMenu;
constexpr DWORD keySurface = 0x1F;

// One input of the pilot's, or a change the host is told of.
struct Step {
  enum Kind { Click, RightClick, Key, OwnKey, Disable, VesselMode } kind;
  int button = 0;
  DWORD key = 0;
  const char* name = nullptr;  // of the mode to disable, or of a vessel's own
};
Step click(int button) { return {Step::Click, button}; }
Step rightClick(int button) { return {Step::RightClick, button}; }
Step sel() { return click(standin::cockpit::selectButton); }
Step mnu() { return click(standin::cockpit::menuButton); }
Step pwr() { return click(standin::cockpit::powerButton); }
// With the Shift of MFD 1 for MFD 1, the left one otherwise.
Step key(DWORD code) { return {Step::Key, 0, code}; }
Step ownKey() { return {Step::OwnKey}; }  // the key the host gave ProxaMFD
Step disable(const char* mode) { return {Step::Disable, 0, 0, mode}; }
Step vesselMode(const char* name) { return {Step::VesselMode, 0, 0, name}; }

// What became of the committed mirror the row starts with.
enum class Mirror {
  Same,  // the same display object, committed, and it heard nothing
  Anew,  // a new one, browsing from the start
  None,  // another mode, or off
};

struct PageCase {
  const char* name;
  CockpitView view;
  int buttons;  // of the vessel's panel MFDs
  int mfd;      // the host's number of the MFD
  bool fresh;   // the MFD never showed a mode
  std::vector<Step> steps;
  const char* shows;  // the mode after, empty for off
  MfdPage page;
  int modePage;  // shown, and on the mode page:
  int pages;
  int entries;
  const char* first;  // the mode beside button 0
  const char* last;   // beside the last button that has one
  bool keysShown;
  Mirror mirror;
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class ModePageTest : public ModuleTest, public ::testing::WithParamInterface<PageCase> {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    // Thirteen modes: a second page on twelve buttons.
    for (const char* name : {"Extra A", "Extra B"}) {
      host->registerMode(name, 0, [](DWORD w, DWORD h, VESSEL* v) -> MFD* { return new BlankDisplay(w, h, v); });
    }
  }

  void run(const Step& step, int mfd) {
    const standin::ShiftKey shift = mfd == 1 ? standin::ShiftKey::Right : standin::ShiftKey::Left;
    switch (step.kind) {
      case Step::Click: host->click(panel, step.button); break;
      case Step::RightClick: host->click(panel, step.button, 0, true); break;
      case Step::Key: host->shiftKey(shift, step.key); break;
      case Step::OwnKey: host->shiftKey(shift, host->mode(ownMode)->key); break;
      case Step::Disable: host->disableMode(host->modeByName(step.name)); break;
      case Step::VesselMode:
        host->registerVesselMode(vessels[0], step.name,
                                 [](DWORD w, DWORD h, VESSEL* v) -> MFD* { return new BlankDisplay(w, h, v); });
        break;
    }
    host->frame();
  }

  int panel = 0;
};

TEST_P(ModePageTest, ThePilotSees) {
  const PageCase& c = GetParam();
  while (host->cockpitView() != c.view) host->switchCockpitView();
  host->setPanelInput(vessels[0], standin::PanelInput{.buttons = c.buttons});
  // The focus vessel's cockpit MFDs up to the row's; the others stay off.
  for (int id = 0; id <= c.mfd; ++id) panel = host->openCockpitMfd(id, 256, 256);
  ASSERT_NE(panel, 0);
  MFD* mirror = nullptr;
  std::uint64_t remoteSerial = 0;
  std::string committedLabel;
  if (!c.fresh) {
    ASSERT_TRUE(host->selectMode(panel, ownMode));
    ASSERT_TRUE(host->click(panel, testsupport::commit));
    committedLabel = host->label(panel, 0);
    ASSERT_NE(committedLabel, testsupport::browsingButtons[0].label) << "committed: the remote's labels";
    mirror = host->panel(panel)->display;
    remoteSerial = host->serialOf(host->externDisplaysOf(panel).at(0));
  }
  const std::size_t keys = calls().keyInputs.size();
  const std::size_t buttons = calls().buttonInputs.size();

  for (const Step& step : c.steps) run(step, c.mfd);

  const standin::PanelMfd& mfd = *host->panel(panel);
  EXPECT_EQ(mfd.display ? host->mode(mfd.mode) ? host->mode(mfd.mode)->name : "own" : "", c.shows);
  EXPECT_EQ(mfd.page, c.page);
  const standin::ModePageView page = host->modePage(panel);
  if (c.page == MfdPage::ModeSelect) {
    EXPECT_EQ(page.page, c.modePage);
    EXPECT_EQ(page.pages, c.pages);
    ASSERT_EQ(page.entries.size(), static_cast<std::size_t>(c.entries));
    EXPECT_EQ(page.entries.front().button, 0);
    EXPECT_EQ(page.entries.front().name, c.first);
    EXPECT_EQ(page.entries.back().button, c.entries - 1);
    EXPECT_EQ(page.entries.back().name, c.last);
    EXPECT_EQ(page.entries.front().key != 0, c.keysShown);
  } else {
    EXPECT_TRUE(page.entries.empty());
  }

  switch (c.mirror) {
    case Mirror::Same: {
      EXPECT_EQ(mfd.display, mirror) << "the same display object goes on";
      ASSERT_EQ(host->externDisplaysOf(panel).size(), 1u);
      ExternMFD* remoteDisplay = host->externDisplaysOf(panel).at(0);
      EXPECT_EQ(host->serialOf(remoteDisplay), remoteSerial);
      EXPECT_EQ(calls().keyInputs.size(), keys) << "no key reached the mirror";
      EXPECT_EQ(calls().buttonInputs.size(), buttons) << "no button reached the mirror";
      if (c.page != MfdPage::Mode) break;
      EXPECT_EQ(host->label(panel, 0), committedLabel) << "still passing the remote's labels through";
      host->frame();
      const std::string target = host->nameOf(remoteDisplay->GetVessel());
      EXPECT_TRUE(samePixels(*mfd.surface, *expectedPicture(*standin::externSurface(remoteDisplay), target.c_str())));
      break;
    }
    case Mirror::Anew:
      ASSERT_NE(mfd.display, nullptr);
      ASSERT_EQ(host->externDisplaysOf(panel).size(), 1u);
      EXPECT_NE(host->serialOf(host->externDisplaysOf(panel).at(0)), remoteSerial);
      EXPECT_EQ(host->label(panel, testsupport::commit), testsupport::browsingButtons[testsupport::commit].label)
          << "browsing from the start";
      break;
    case Mirror::None: EXPECT_TRUE(host->externDisplaysOf(panel).empty()) << "the mirror withdrew its remote"; break;
  }
}

constexpr CockpitView glass = CockpitView::Glass;
constexpr CockpitView panel2D = CockpitView::Panel2D;
constexpr CockpitView virtualCockpit = CockpitView::Virtual;
constexpr MfdPage onMode = MfdPage::Mode;
constexpr MfdPage onPage = MfdPage::ModeSelect;
constexpr MfdPage onMenu = MfdPage::Menu;
constexpr Mirror same = Mirror::Same;
constexpr Mirror anew = Mirror::Anew;
constexpr Mirror none = Mirror::None;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cockpit, ModePageTest, ::testing::Values(
    // name,                            view,  buttons, mfd, fresh, steps,                         shows,      page,   mode page, pages, entries, first, last, keys, mirror
    // Pages of twelve in the glass cockpit; SEL, F1, and F2 on the page, page on and close after the last.
    PageCase{"SelShowsTheFirstPage",        glass,   12, 0, false, {sel()},                       "ProxaMFD", onPage, 0, 2, 12, "Orbit",   "Extra A",  true,  same},
    PageCase{"SelAgainShowsTheNextPage",    glass,   12, 0, false, {sel(), sel()},                "ProxaMFD", onPage, 1, 2, 1,  "Extra B", "Extra B",  true,  same},
    PageCase{"SelAfterTheLastPageCloses",   glass,   12, 0, false, {sel(), sel(), sel()},         "ProxaMFD", onMode, 0, 0, 0,  "",        "",         false, same},
    PageCase{"F1PagesAsSel",                glass,   12, 0, false, {key(keyF1), key(keyF1)},      "ProxaMFD", onPage, 1, 2, 1,  "Extra B", "Extra B",  true,  same},
    PageCase{"F1AfterTheLastPageCloses",    glass,   12, 0, false, {key(keyF1), sel(), key(keyF1)}, "ProxaMFD", onMode, 0, 0, 0, "",       "",         false, same},
    PageCase{"F2OnThePageIsF1",             glass,   12, 0, false, {sel(), key(keyF2)},           "ProxaMFD", onPage, 1, 2, 1,  "Extra B", "Extra B",  true,  same},
    // A left press of the button beside a mode opens it; a key picks the mode that has it.
    PageCase{"ButtonPicksTheModeBesideIt",  glass,   12, 0, false, {sel(), click(1)},             "Surface",  onMode, 0, 0, 0,  "",        "",         false, none},
    PageCase{"ButtonOnTheSecondPage",       glass,   12, 0, false, {sel(), sel(), click(0)},      "Extra B",  onMode, 0, 0, 0,  "",        "",         false, none},
    PageCase{"ButtonBesideNoModeIsNothing", glass,   12, 0, false, {sel(), sel(), click(5)},      "ProxaMFD", onPage, 1, 2, 1,  "Extra B", "Extra B",  true,  same},
    PageCase{"RightPressPicksNothing",      glass,   12, 0, false, {sel(), rightClick(1)},        "ProxaMFD", onPage, 0, 2, 12, "Orbit",   "Extra A",  true,  same},
    PageCase{"KeyPicksTheModeThatHasIt",    glass,   12, 0, false, {sel(), key(keySurface)},      "Surface",  onMode, 0, 0, 0,  "",        "",         false, none},
    PageCase{"KeysOnMfdOneWithRightShift",  glass,   12, 1, false, {sel(), key(keySurface)},      "Surface",  onMode, 0, 0, 0,  "",        "",         false, none},
    // The mode already shown, picked again: the page closes and the mirror goes on, still passing through.
    PageCase{"RepickByButtonDoesNothing",   glass,   12, 0, false, {sel(), click(10)},            "ProxaMFD", onMode, 0, 0, 0,  "",        "",         false, same},
    PageCase{"RepickByKeyDoesNothing",      glass,   12, 0, false, {sel(), ownKey()},             "ProxaMFD", onMode, 0, 0, 0,  "",        "",         false, same},
    // The host's keys first, on the page and on the mode; the menu takes the buttons.
    PageCase{"GraveOnThePageIsTheMenu",     glass,   12, 0, false, {sel(), key(keyGrave)},        "ProxaMFD", onMenu, 0, 0, 0,  "",        "",         false, same},
    PageCase{"HostKeysNeverReachTheMode",   glass,   12, 0, false, {key(keyF2), key(keyGrave), key(keyGrave)}, "ProxaMFD", onMode, 0, 0, 0, "", "",    false, same},
    PageCase{"TheMenuTakesTheButtons",      glass,   12, 0, false, {mnu(), click(1)},             "ProxaMFD", onMenu, 0, 0, 0,  "",        "",         false, same},
    // Disabled modes are not listed; a vessel's own come last.
    PageCase{"ADisabledModeIsNotListed",    glass,   12, 0, false, {disable("Orbit"), sel()},     "ProxaMFD", onPage, 0, 1, 12, "Surface", "Extra B",  true,  same},
    PageCase{"AVesselsOwnModeComesLast",    glass,   12, 0, false, {vesselMode("Cargo"), sel(), sel()}, "ProxaMFD", onPage, 1, 2, 2, "Extra B", "Cargo", true, same},
    // A vessel's 2D panel with six buttons: pages of six, picked by button.
    PageCase{"PanelPagesBySix",             panel2D, 6,  0, false, {sel()},                       "ProxaMFD", onPage, 0, 3, 6,  "Orbit",   "Docking",  true,  same},
    PageCase{"PanelButtonPicks",            panel2D, 6,  0, false, {sel(), sel(), click(0)},      "Align Planes", onMode, 0, 0, 0,  "",        "",         false, none},
    PageCase{"PanelRepickDoesNothing",      panel2D, 6,  0, false, {sel(), sel(), click(4)},      "ProxaMFD", onMode, 0, 0, 0,  "",        "",         false, same},
    // MFD 3 of a virtual cockpit gets no keys: no keys shown, none taken, picked by button.
    PageCase{"MfdThreeShowsNoKeys",         virtualCockpit, 12, 2, false, {sel()},                "ProxaMFD", onPage, 0, 2, 12, "Orbit",   "Extra A",  false, same},
    PageCase{"MfdThreeTakesNoKeys",         virtualCockpit, 12, 2, false, {sel(), key(keySurface)}, "ProxaMFD", onPage, 0, 2, 12, "Orbit", "Extra A",  false, same},
    PageCase{"MfdThreePicksByButton",       virtualCockpit, 12, 2, false, {sel(), click(1)},      "Surface",  onMode, 0, 0, 0,  "",        "",         false, none},
    // Off: Shift+Esc and PWR toggle; SEL, MNU and F1 do nothing.
    PageCase{"ShiftEscCloses",              glass,   12, 0, false, {key(keycode::Escape)},        "",         onMode, 0, 0, 0,  "",        "",         false, none},
    PageCase{"ShiftEscTwiceStartsOver",     glass,   12, 0, false, {key(keycode::Escape), key(keycode::Escape)}, "ProxaMFD", onMode, 0, 0, 0, "", "",  false, anew},
    PageCase{"PwrTwiceStartsOver",          glass,   12, 0, false, {pwr(), pwr()},                "ProxaMFD", onMode, 0, 0, 0,  "",        "",         false, anew},
    PageCase{"SelWhileOffDoesNothing",      glass,   12, 0, false, {pwr(), sel()},                "",         onMode, 0, 0, 0,  "",        "",         false, none},
    PageCase{"MnuWhileOffDoesNothing",      glass,   12, 0, false, {pwr(), mnu()},                "",         onMode, 0, 0, 0,  "",        "",         false, none},
    PageCase{"F1WhileOffDoesNothing",       glass,   12, 0, false, {pwr(), key(keyF1)},           "",         onMode, 0, 0, 0,  "",        "",         false, none},
    PageCase{"PwrWithNoLastModeOpensOrbit", glass,   12, 0, true,  {pwr()},                       "Orbit",    onMode, 0, 0, 0,  "",        "",         false, none},
    PageCase{"ShiftEscWithNoModeOpensOrbit", glass,  12, 0, true,  {key(keycode::Escape)},        "Orbit",    onMode, 0, 0, 0,  "",        "",         false, none},
    PageCase{"SelOnAnMfdNeverOnIsNothing",  glass,   12, 0, true,  {sel()},                       "",         onMode, 0, 0, 0,  "",        "",         false, none}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Today's options dialog re-creates every cockpit MFD, as F8 does, once per
// change; the 2016 line sets its options on the Launchpad, between sessions.
struct OptionsCase {
  standin::HostLine line;
  bool recreated;
};

class OptionsDialogTest : public ModuleTest, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(OptionsDialogTest, AChangeOnTheInstrumentPage) {
  host.reset();
  host = std::make_unique<standin::Host>(standin::HostSetup{.line = GetParam().line, .observer = &recorder});
  testsupport::StandardScene scene;
  std::string error;
  ASSERT_TRUE(testsupport::buildStandardScene(*host, scene, &error)) << error;
  const int left = host->openCockpitMfd(0, 256, 256);
  const int right = host->openCockpitMfd(1, 256, 256);
  ASSERT_TRUE(host->selectMode(left, scene.ownMode));
  ASSERT_TRUE(host->selectMode(right, 1));
  ASSERT_TRUE(host->click(left, testsupport::nextVessel));
  const std::uint64_t remote = host->serialOf(host->externDisplaysOf(left).at(0));
  MFD* orbit = host->panel(right)->display;

  EXPECT_EQ(host->changeInstrumentOptions(), GetParam().recreated);
  host->frame();
  EXPECT_EQ(host->panel(right)->mode, 1);
  ASSERT_EQ(host->externDisplaysOf(left).size(), 1u);
  const ExternMFD* now = host->externDisplaysOf(left).at(0);
  if (GetParam().recreated) {
    EXPECT_NE(host->serialOf(now), remote);
    EXPECT_EQ(now->GetVessel(), scene.vessels[0]) << "the new mirror starts over at the first vessel";
    EXPECT_EQ(host->externDisplays().size(), 1u) << "the old remote display was withdrawn";
  } else {
    EXPECT_EQ(host->serialOf(now), remote);
    EXPECT_EQ(host->panel(right)->display, orbit);
    EXPECT_EQ(now->GetVessel(), scene.vessels[1]);
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, OptionsDialogTest,
                         ::testing::Values(OptionsCase{standin::HostLine::Line2016, false},
                                           OptionsCase{standin::HostLine::Today, true}),
                         [](const auto& info) { return std::string(standin::lineName(info.param.line)); });

}  // namespace
}  // namespace proxatest
