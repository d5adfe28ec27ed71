// The mirror in the cockpit as pilots fly it: clicks as each view sends
// them, the host's own buttons and keys, the display objects the host
// deletes and makes again, and the mode numbers of a real simulator.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "standin/scenario_block.h"
#include "tests/module_fixture.h"

namespace proxatest {
namespace {

using standin::CockpitView;
using standin::PanelInput;
using standin::ShiftKey;

// A mode of the host's that draws nothing, to fill its list of modes.
class BlankDisplay : public MFD {
 public:
  using MFD::MFD;
  void DrawDisplay(HDC) override {}
};

class CockpitTest : public ModuleTest {
 protected:
  // The mirror on MFD 0 of the focus vessel (Aurora).
  void SetUp() override {
    ModuleTest::SetUp();
    panel = openMirror(0);
  }

  MFD* mirror() { return host->panel(panel)->display; }

  // The button events that reached the remote display since the given count.
  std::vector<int> remoteEventsSince(std::size_t from) {
    std::vector<int> events;
    const auto& inputs = calls().buttonInputs;
    for (std::size_t i = from; i < inputs.size(); ++i) events.push_back(inputs[i].event);
    return events;
  }

  // The messages the mode's procedure was sent since the given count.
  std::vector<std::string> messagesSince(std::size_t from) {
    std::vector<std::string> messages;
    const auto& events = calls().displayEvents;
    for (std::size_t i = from; i < events.size(); ++i) {
      if (events[i].rfind("message", 0) == 0) messages.emplace_back(events[i]);
    }
    return messages;
  }

  void expectStartedOver() {
    ASSERT_NE(mirror(), nullptr);
    EXPECT_EQ(host->label(panel, testsupport::commit), testsupport::browsingButtons[testsupport::commit].label)
        << "browsing again";
    EXPECT_EQ(remote()->GetVessel(), host->vesselByIndex(0));
    EXPECT_EQ(standin::externMode(remote()), 1);
    EXPECT_EQ(host->externDisplays().size(), 1u) << "the old remote display was withdrawn";
  }

  int panel = 0;
};

struct ClickCase {
  const char* name;
  CockpitView view;
  PanelInput input;  // what the vessel's panel sends, off the glass cockpit
  bool right;
  int button;
  std::vector<int> received;  // by the remote display, for a click held for three frames
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ClickTest : public CockpitTest, public ::testing::WithParamInterface<ClickCase> {};

// What the remote mode does while a button is held lasts as long as the
// pilot holds it, one event a frame, and nothing follows once let go.
TEST_P(ClickTest, AHeldClickActsAsLongAsItIsHeld) {
  const ClickCase& c = GetParam();
  host->setPanelInput(vessels[0], c.input);
  while (host->cockpitView() != c.view) host->switchCockpitView();
  ASSERT_TRUE(host->click(panel, 4, 2)) << "GO";
  const std::size_t before = calls().buttonInputs.size();
  EXPECT_EQ(before, 0u) << "the click on GO ends at the mirror";

  host->click(panel, c.button, 3, c.right);
  for (int i = 0; i < 5; ++i) host->frame();
  EXPECT_EQ(remoteEventsSince(before), c.received);
}

// clang-format off
// The glass cockpit sends a click its own way, whatever the vessel's panel says.
const ClickCase glassCockpitClicks[] = {
    // name, view, input, right, button, received
    {"GlassCockpit",              CockpitView::Glass,   {},                     false, 2,  {0x11, 0x04, 0x10, 0x10, 0x10}},
    {"GlassCockpitRightButton",   CockpitView::Glass,   {},                     true,  2,  {0x22, 0x20, 0x20, 0x20}},
    {"GlassCockpitHostsButton",   CockpitView::Glass,   {},                     false, 13, {}},
};

// The 2D panel and the virtual cockpit send what the vessel's panel chooses.
const ClickCase panelClicks[] = {
    // name, view, input {buttons, press, held, release}, right, button, received
    {"PanelWithARelease",         CockpitView::Panel2D, {12, 0x01, 0x10, 0x04}, false, 2,  {0x01, 0x04, 0x10, 0x10, 0x10}},
    {"PanelPressAndReleaseOnly",  CockpitView::Panel2D, {12, 0x01, 0, 0x04},    false, 2,  {0x01, 0x04}},
    {"PanelAsTheGlassCockpit",    CockpitView::Panel2D, {12, 0x11, 0x10, 0},    false, 3,  {0x11, 0x04, 0x10, 0x10, 0x10}},
    {"PanelWithFewerButtons",     CockpitView::Panel2D, {6, 0x01, 0x10, 0x04},  false, 7,  {}},
    {"VirtualCockpitRightButton", CockpitView::Virtual, {12, 0x01, 0x10, 0x04}, true,  2,  {0x02, 0x20, 0x20, 0x20, 0x08}},
};
// clang-format on

// One instantiation over both tables, so each case keeps its name.
std::vector<ClickCase> allClickCases() {
  std::vector<ClickCase> all(std::begin(glassCockpitClicks), std::end(glassCockpitClicks));
  all.insert(all.end(), std::begin(panelClicks), std::end(panelClicks));
  return all;
}

INSTANTIATE_TEST_SUITE_P(Views, ClickTest, ::testing::ValuesIn(allClickCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CockpitTest, TheHostsButtonsAndKeysNeverReachTheMode) {
  ASSERT_TRUE(host->click(panel, 4));
  const std::size_t buttons = calls().buttonInputs.size();
  const std::size_t keys = calls().keyInputs.size();
  // F2 has no second page to show: the mirror's menu fits on the twelve
  // buttons. Grave shows the menu and, pressed again, hides it. (The page of
  // SEL, which F1 does too, is below.)
  for (DWORD key : {standin::cockpit::keyNextPage, standin::cockpit::keyMenu, standin::cockpit::keyMenu}) {
    EXPECT_TRUE(host->shiftKey(ShiftKey::Left, key));
  }
  EXPECT_EQ(host->panel(panel)->buttonPage, 0);
  ASSERT_TRUE(host->click(panel, standin::cockpit::menuButton));
  EXPECT_EQ(host->panel(panel)->page, standin::MfdPage::Menu);
  host->frame();
  // While the host's page is up the mode is not asked to paint.
  EXPECT_EQ(host->panel(panel)->surface->pixel(0, 0), 0x000000u);
  EXPECT_EQ(host->panel(panel)->surface->pixel(255, 255), 0x000000u);
  ASSERT_TRUE(host->click(panel, standin::cockpit::menuButton));
  EXPECT_EQ(calls().buttonInputs.size(), buttons);
  EXPECT_EQ(calls().keyInputs.size(), keys);

  // SEL, then a key picks the mode that has it: here Surface.
  ASSERT_TRUE(host->click(panel, standin::cockpit::selectButton));
  EXPECT_TRUE(host->shiftKey(ShiftKey::Left, 0x1F));
  EXPECT_EQ(host->panel(panel)->mode, host->modeByName("Surface"));
  EXPECT_TRUE(host->externDisplays().empty()) << "the mirror withdrew its remote display";
  EXPECT_EQ(calls().keyInputs.size(), keys);
}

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

TEST_F(CockpitTest, KeysGoToMfdZeroWithLeftShiftAndMfdOneWithRightShift) {
  const int right = openMirror(0);
  ASSERT_EQ(host->panel(right)->mfdId, 1);
  ExternMFD* leftRemote = host->externDisplaysOf(panel).at(0);
  ExternMFD* rightRemote = host->externDisplaysOf(right).at(0);
  const DWORD nextVesselKey = testsupport::browsingButtons[testsupport::nextVessel].key;
  EXPECT_TRUE(host->shiftKey(ShiftKey::Left, nextVesselKey));
  EXPECT_EQ(leftRemote->GetVessel(), vessels[1]);
  EXPECT_EQ(rightRemote->GetVessel(), vessels[0]);
  EXPECT_TRUE(host->shiftKey(ShiftKey::Right, nextVesselKey));
  EXPECT_TRUE(host->shiftKey(ShiftKey::Right, nextVesselKey));
  EXPECT_EQ(rightRemote->GetVessel(), vessels[2]);
  EXPECT_FALSE(host->shiftKey(ShiftKey::None, nextVesselKey)) << "without Shift the key is the vessel's";
  EXPECT_EQ(leftRemote->GetVessel(), vessels[1]);
}

struct RecreationCase {
  const char* name;
  CockpitView view;
  void (*act)(standin::Host&, const std::vector<ObjectHandle>& vessels, int panel);
};

void PrintTo(const RecreationCase& c, std::ostream* os) { *os << c.name; }

class RecreationTest : public CockpitTest, public ::testing::WithParamInterface<RecreationCase> {};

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

// A simulator with many modules: the host's numbers pass over 64, its
// generic type, which the mirror never asks for.
TEST_F(ModuleTest, ModeStepsPassOverTheHostsGenericType) {
  const auto none = [](DWORD w, DWORD h, VESSEL* v) -> MFD* { return new BlankDisplay(w, h, v); };
  int last = 0;
  while (last < 63) last = host->registerMode("Module " + std::to_string(last), 0x2C, none);
  const int beyond = host->registerMode("Beyond", 0x2C, none);
  ASSERT_EQ(beyond, 65);
  const int panel = openMirror(0);
  standin::ScenarioBlock toLast({"MODE 63"});
  host->loadState(panel, toLast);
  ASSERT_EQ(standin::externMode(remote()), 63);
  ASSERT_TRUE(host->click(panel, 2));
  EXPECT_EQ(standin::externMode(remote()), 65);
  ASSERT_TRUE(host->click(panel, 3));
  EXPECT_EQ(standin::externMode(remote()), 63);
  standin::ScenarioBlock generic({"MODE 64"});
  host->loadState(panel, generic);
  EXPECT_EQ(standin::externMode(remote()), 63) << "a MODE 64 line is ignored";
  // A withdrawn mode leaves a gap, where MD+ stops.
  ASSERT_TRUE(host->withdrawMode(beyond));
  ASSERT_TRUE(host->click(panel, 2));
  EXPECT_EQ(standin::externMode(remote()), 63);
  ASSERT_TRUE(host->click(panel, 4));
  host->click(panel, 0, 2);
  host->frame();
}

TEST_F(ModuleTest, AMirrorWhoseRemoteDisplayIsOffPaintsOnlyTheName) {
  host->disableMode(1);
  const int panel = openMirror(0);
  EXPECT_EQ(remote()->GetDisplaySurface(), nullptr) << "the host refused mode 1";
  host->frame();
  platform::Surface black(256, 256);
  black.fill(0x000000);
  EXPECT_TRUE(samePixels(*host->panel(panel)->surface, *expectedPicture(black, standardVessels[0])));
  // MD+ stops at a disabled mode; the list lasts until the focus moves.
  host->disableMode(2);
  ASSERT_TRUE(host->click(panel, 2));
  EXPECT_EQ(remote()->GetDisplaySurface(), nullptr);
  ASSERT_TRUE(host->setFocus(vessels[1]));
  EXPECT_FALSE(host->isModeDisabled(1));
}

TEST_F(ModuleTest, ADisplayAimedAtAVesselLackingItsModeKeepsTheOldPicture) {
  const int own = host->registerVesselMode(
      vessels[0], "Cargo", [](DWORD w, DWORD h, VESSEL* v) -> MFD* { return new BlankDisplay(w, h, v); });
  ASSERT_EQ(own, mfd_mode::FirstVesselMode);
  ExternMFD* display = new ExternMFD(MFDSPEC{{0, 0, 32, 32}, 6, 6, 2, 5});
  oapiRegisterExternMFD(display, MFDSPEC{{0, 0, 32, 32}, 6, 6, 2, 5});
  display->SetVessel(vessels[0]);
  ASSERT_TRUE(display->SetMode(own));
  const SurfaceHandle surface = display->GetDisplaySurface();
  display->SetVessel(vessels[1]);
  EXPECT_EQ(display->GetVessel(), vessels[1]) << "the vessel is taken at once";
  EXPECT_EQ(standin::externMode(display), own);
  EXPECT_EQ(display->GetDisplaySurface(), surface);
  EXPECT_FALSE(display->SetMode(own + 1));
  EXPECT_TRUE(oapiUnregisterExternMFD(display));
}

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

}  // namespace
}  // namespace proxatest
