// Pass-through: once committed, the mirror hands the pilot's buttons, keys
// and clicks to its remote display, as each cockpit view sends them, and
// shows the remote display's labels and its answer.
#include <string>
#include <vector>

#include "tests/cockpit_fixture.h"
#include "tests/controls_fixture.h"
#include "testsupport/pilot_view.h"

namespace proxatest {
namespace {

using standin::CockpitView;
using standin::PanelInput;
using testsupport::browsingButtons;
using testsupport::nextMode;

TEST_F(ControlsTest, CommitHandsLabelsAndInputToTheRemoteDisplay) {
  host->click(panel, 0);  // Borealis
  const int labelRequests = host->panel(panel)->buttonInvalidations;
  const int repaints = host->panel(panel)->displayInvalidations;
  EXPECT_TRUE(host->click(panel, 4));
  EXPECT_EQ(host->panel(panel)->buttonInvalidations, labelRequests + 1) << "labels fetched again";
  EXPECT_EQ(host->panel(panel)->displayInvalidations, repaints) << "the commit itself asks no repaint";

  // The labels are now the remote display's own text, handed over as it is.
  for (int i = 0; i < 12; ++i) {
    const char* remoteLabel = remote()->GetButtonLabel(i);
    EXPECT_EQ(host->panel(panel)->display->LabelForButton(i), remoteLabel) << i;
  }
  EXPECT_EQ(host->label(panel, 0), "P0+");
  expectMenuRows(*host, panel);
}

TEST_F(ControlsTest, EveryInputPassedOnHasTheLabelsFetchedAgain) {
  ASSERT_TRUE(host->click(panel, 4));
  // The host holds the remote display's own label text...
  EXPECT_EQ(host->label(panel, 0), "P0+");
  // ...which a button passed on changes, and Escape takes away with the
  // display that owned it.
  for (const Input& input : {press(0), key(0x01)}) {
    const int labelRequests = host->panel(panel)->buttonInvalidations;
    if (input.button >= 0) host->pressButton(panel, input.button, input.event);
    else host->pressKey(panel, input.key);
    EXPECT_EQ(host->panel(panel)->buttonInvalidations, labelRequests + 1) << "labels fetched again";
    host->frame();
    EXPECT_TRUE(calls().misuses.empty()) << calls().misuses.front();
  }
  EXPECT_EQ(host->label(panel, 0), "") << "the remote display is off";
}

struct PassCase {
  const char* name;
  int button;
  std::vector<int> sent;      // the events of one click on it, after the click on GO
  bool used;                  // the answer to the first of them
  std::vector<int> received;  // what reached the remote display, in order
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class PassThroughTest : public ControlsTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassThroughTest, ButtonsReachTheRemoteDisplayAsTheyShould) {
  const PassCase& c = GetParam();
  ASSERT_TRUE(host->click(panel, 4));
  // The remote display draws its first picture at its first update, which
  // repaints the mirror; after that it redraws only on its timer, one
  // interval on, or when something reaches its mode.
  host->frame();
  const std::size_t inputs = calls().buttonInputs.size();
  const std::size_t requests = calls().modeRequests.size();
  const std::size_t aims = calls().vesselAims.size();
  const int repaints = host->panel(panel)->displayInvalidations;

  for (std::size_t i = 0; i < c.sent.size(); ++i) {
    const bool used = host->pressButton(panel, c.button, c.sent[i]);
    if (i == 0) {
      EXPECT_EQ(used, c.used);
    }
  }
  // The remote display must hold no button that it would repeat by itself.
  host->frame();
  host->frame();
  std::vector<int> received;
  for (std::size_t i = inputs; i < calls().buttonInputs.size(); ++i) {
    const auto& seen = calls().buttonInputs[i];
    EXPECT_EQ(seen.display, remote());
    EXPECT_EQ(seen.button, c.button);
    received.push_back(seen.event);
  }
  EXPECT_EQ(received, c.received);
  EXPECT_EQ(host->panel(panel)->displayInvalidations > repaints, !c.received.empty()) << "repaint asked";
  // The mirror itself no longer steps anything.
  EXPECT_EQ(calls().modeRequests.size(), requests);
  EXPECT_EQ(calls().vesselAims.size(), aims);
  EXPECT_EQ(standin::externMode(remote()), 1);
  EXPECT_EQ(remote()->GetVessel(), vessels[0]);
}

// A press passed on is closed at once by a release; what the pilot's MFD
// sends while held passes as it comes; its own release was passed already.
INSTANTIATE_TEST_SUITE_P(
    Committed, PassThroughTest,
    ::testing::Values(PassCase{"GlassCockpitClick", 0, {0x11, 0x10, 0x10}, true, {0x11, 0x04, 0x10, 0x10}},
                      PassCase{"GlassCockpitClickOnGoAgain", 4, {0x11}, true, {0x11, 0x04}},
                      PassCase{"PanelClickWithARelease", 2, {0x01, 0x10, 0x04}, true, {0x01, 0x04, 0x10}},
                      PassCase{"PanelPressAndReleaseAtOnce", 3, {0x05}, true, {0x01, 0x04}},
                      PassCase{"RightClick", 7, {0x22, 0x20, 0x08}, false, {0x22, 0x20, 0x08}},
                      PassCase{"ButtonTheRemoteHasNot", 20, {0x11}, false, {0x11, 0x04}},
                      PassCase{"TheRestOfTheClickOnGoStaysHere", 4, {0x10, 0x10, 0x04}, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, KeysReachTheRemoteDisplay) {
  ASSERT_TRUE(host->click(panel, 4));
  for (const DWORD code : {browsingButtons[nextMode].key, DWORD{0x20}}) {
    EXPECT_TRUE(host->pressKey(panel, code));
    ASSERT_FALSE(calls().keyInputs.empty());
    EXPECT_EQ(calls().keyInputs.back().display, remote());
    EXPECT_EQ(calls().keyInputs.back().key, code);
  }
  EXPECT_EQ(standin::externMode(remote()), 1) << "the mirror steps nothing";
}

TEST_F(ControlsTest, PassedButtonShowsInTheMirrorsNextPicture) {
  ASSERT_TRUE(host->click(panel, 4));
  host->frame();
  platform::Surface before(256, 256);
  before.copyFrom(*host->panel(panel)->surface);

  EXPECT_TRUE(host->click(panel, 0));  // the remote mode's next page
  host->frame();
  EXPECT_EQ(host->label(panel, 0), "P1+") << "labels follow the remote display";
  const platform::Surface& after = *host->panel(panel)->surface;
  EXPECT_FALSE(samePixels(after, before)) << "the remote mode's reaction shows";

  EXPECT_TRUE(samePixels(after, *expectedPicture(*standin::externSurface(remote()), standardVessels[0])));
}

struct ClickCase {
  const char* name;
  CockpitView view;
  PanelInput input;  // what the vessel's panel sends, off the glass cockpit
  bool right;
  int button;
  std::vector<int> received;  // by the remote display, for a click held for three frames
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ClickTest : public CockpitTest, public ::testing::WithParamInterface<ClickCase> {
 protected:
  // The button events that reached the remote display since the given count.
  std::vector<int> remoteEventsSince(std::size_t from) {
    std::vector<int> events;
    const auto& inputs = calls().buttonInputs;
    for (std::size_t i = from; i < inputs.size(); ++i) events.push_back(inputs[i].event);
    return events;
  }
};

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

}  // namespace
}  // namespace proxatest
