// The mirror's buttons and keys: browsing the remote display's vessel and
// mode, the commit, and the pass-through after it.
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/module_fixture.h"
#include "testsupport/pilot_view.h"

namespace proxatest {
namespace {

using testsupport::browsingButtons;
using testsupport::commit;
using testsupport::nextMode;
using testsupport::nextVessel;
using testsupport::prevMode;
using testsupport::prevVessel;

// A mode the host registers after the module's, so that mode stepping has
// something on the far side of the module's own number.
class ExtraDisplay : public MFD {
 public:
  using MFD::MFD;
  void DrawDisplay(HDC) override {}
  char* LabelForButton(int button) override { return button == 0 ? label_ : nullptr; }

 private:
  char label_[4] = "XTR";
};

class ControlsTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    extraMode = host->registerMode("Extra", 0x12,
                                   [](DWORD w, DWORD h, VESSEL* v) -> MFD* { return new ExtraDisplay(w, h, v); });
    panel = openMirror(1);
  }

  int remoteVesselIndex() { return vesselIndexOf(remote()->GetVessel()); }

  std::vector<int> modesAskedSince(std::size_t from) {
    std::vector<int> asked;
    const auto& requests = calls().modeRequests;
    for (std::size_t i = from; i < requests.size(); ++i) asked.push_back(requests[i].mode);
    return asked;
  }

  int extraMode = 0;
  int panel = 0;
};

// One input: a button with an event, or a key.
struct Input {
  int button;
  int event;
  DWORD key;  // used when button < 0
};
// By default the first event of a click in the glass cockpit: down and held.
Input press(int button, int event = button_event::LeftDown | button_event::LeftHeld) { return {button, event, 0}; }
Input key(DWORD code) { return {-1, 0, code}; }
// The key that does what a browsing button does.
Input keyOf(testsupport::BrowsingButtonIndex button) { return key(browsingButtons[button].key); }

struct BrowseCase {
  const char* name;
  std::vector<Input> before;  // puts the mirror into the situation
  Input input;
  bool handled;
  int vesselIndex;         // of the remote display afterwards
  int mode;                // -1: the module's own number + offset below
  std::vector<int> asked;  // modes requested by the input; offsets from the module's own number when
                           // relativeToOwn is set
  bool relativeToOwn;
  bool repaintAsked;
};

void PrintTo(const BrowseCase& c, std::ostream* os) { *os << c.name; }

class BrowseTest : public ControlsTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(BrowseTest, InputStepsTheRemoteDisplay) {
  const BrowseCase& c = GetParam();
  for (const Input& i : c.before) {
    if (i.button >= 0) host->pressButton(panel, i.button, i.event);
    else host->pressKey(panel, i.key);
  }
  const std::size_t requestsBefore = calls().modeRequests.size();
  const std::size_t aimsBefore = calls().vesselAims.size();
  const int repaintsBefore = host->panel(panel)->displayInvalidations;

  const bool handled = c.input.button >= 0 ? host->pressButton(panel, c.input.button, c.input.event)
                                           : host->pressKey(panel, c.input.key);

  EXPECT_EQ(handled, c.handled);
  EXPECT_EQ(remoteVesselIndex(), c.vesselIndex);
  std::vector<int> asked = c.asked;
  int mode = c.mode;
  if (c.relativeToOwn) {
    for (int& m : asked) m += ownMode;
    mode += ownMode;
  }
  EXPECT_EQ(standin::externMode(remote()), mode);
  EXPECT_EQ(modesAskedSince(requestsBefore), asked);
  EXPECT_EQ(host->panel(panel)->displayInvalidations > repaintsBefore, c.repaintAsked);
  if (!c.handled) {
    EXPECT_EQ(calls().vesselAims.size(), aimsBefore) << "nothing was re-aimed";
  }
  EXPECT_EQ(host->label(panel, commit), browsingButtons[commit].label) << "still browsing";
}

// The host's modes are 1 to 10, the module's own 11 and the extra one 12.
const std::vector<Input> upToOwnMinusOne(9, press(nextMode));  // 1 -> ... -> 10
const std::vector<Input> upToOwnPlusOne(10, press(nextMode));  // ... -> 10 -> 12

// Left to the host: nothing steps, nothing is asked, nothing repainted.
BrowseCase ignored(const char* name, Input input) { return {name, {}, input, false, 0, 1, {}, false, false}; }

// A vessel step asks for no mode and repaints; the mode stays 1.
BrowseCase vesselStep(const char* name, std::vector<Input> before, Input input, int vesselIndex) {
  return {name, std::move(before), input, true, vesselIndex, 1, {}, false, true};
}

// A mode step stays on the first vessel and repaints.
BrowseCase modeStep(const char* name, std::vector<Input> before, Input input, int mode, std::vector<int> asked,
                    bool relativeToOwn) {
  return {name, std::move(before), input, true, 0, mode, std::move(asked), relativeToOwn, true};
}

// clang-format off
const BrowseCase ignoredInputs[] = {
    // name, input
    ignored("EventWithoutBitZeroNextShip", press(nextVessel, 2)),
    ignored("EventWithoutBitZeroNextMode", press(nextMode, 2)),
    ignored("EventWithoutBitZeroCommit",   press(commit, 0)),
    ignored("ButtonOutsideTheTable",       press(5)),
    ignored("KeyOutsideTheTable",          key(0x20)),
};

const BrowseCase vesselSteps[] = {
    // name, before, input, vesselIndex
    vesselStep("KeySMovesToTheNextVessel",     {},                                     keyOf(nextVessel), 1),
    vesselStep("KeyAAtTheFirstVesselStays",    {},                                     keyOf(prevVessel), 0),
    vesselStep("NextShipAtTheLastVesselStays", {press(nextVessel), press(nextVessel)}, press(nextVessel), 2),
    vesselStep("PrevShipStepsBack",            {press(nextVessel), press(nextVessel)}, press(prevVessel), 1),
};

const BrowseCase modeSteps[] = {
    // name, before, input, mode, asked, relativeToOwn (mode and asked as offsets from the module's own number)
    modeStep("NextModeJumpsOverTheOwnMode",   upToOwnMinusOne,   press(nextMode), 1,  {1},  true),
    modeStep("PrevModeJumpsOverTheOwnMode",   upToOwnPlusOne,    press(prevMode), -1, {-1}, true),
    modeStep("KeyNStepsTheMode",              {},                keyOf(nextMode), 2,  {2},  false),
    modeStep("KeyBStepsTheModeBack",          {press(nextMode)}, keyOf(prevMode), 1,  {1},  false),
    modeStep("PrevModeFromOneAsksNothing",    {},                press(prevMode), 1,  {},   false),
    modeStep("RefusedModeKeepsTheCurrentOne", upToOwnPlusOne,    press(nextMode), 1,  {2},  true),
};
// clang-format on

// One instantiation over the three tables, so each case keeps its name.
std::vector<BrowseCase> allBrowseCases() {
  std::vector<BrowseCase> all(std::begin(ignoredInputs), std::end(ignoredInputs));
  all.insert(all.end(), std::begin(vesselSteps), std::end(vesselSteps));
  all.insert(all.end(), std::begin(modeSteps), std::end(modeSteps));
  return all;
}

INSTANTIATE_TEST_SUITE_P(Browsing, BrowseTest, ::testing::ValuesIn(allBrowseCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, BrowsingLabelsAndMenu) {
  for (int i = 0; i < testsupport::browsingButtonCount; ++i) EXPECT_EQ(host->label(panel, i), browsingButtons[i].label);
  EXPECT_EQ(host->label(panel, 5), "");
  EXPECT_EQ(host->label(panel, -1), "");
}

// The menu rows as the host reads them: back to back, each two text pointers
// and the shortcut byte (9 bytes a row on 32-bit Windows).
void expectMenuRows(standin::Host& host, int panel) {
  const ButtonMenuEntry* rows = nullptr;
  ASSERT_EQ(host.menu(panel, &rows), testsupport::browsingButtonCount);
  ASSERT_NE(rows, nullptr);
  constexpr std::size_t stride = 2 * sizeof(const char*) + 1;
  static_assert(sizeof(ButtonMenuEntry) == stride, "rows are packed");
  const auto* bytes = reinterpret_cast<const unsigned char*>(rows);
  for (std::size_t i = 0; i < browsingButtons.size(); ++i) {
    const char* first = nullptr;
    const char* second = reinterpret_cast<const char*>(1);
    std::memcpy(&first, bytes + i * stride, sizeof first);
    std::memcpy(&second, bytes + i * stride + sizeof first, sizeof second);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string_view(first), browsingButtons[i].menuLine);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(static_cast<char>(bytes[i * stride + 2 * sizeof first]), browsingButtons[i].shortcut);
  }
}

TEST_F(ControlsTest, MenuRowsAsTheHostReadsThem) { expectMenuRows(*host, panel); }

// Five vessels and the mirror on the fifth; then the first three go, so
// the mirror's index lies beyond the end of the list.
TEST_F(ModuleTest, VesselStepsGoOnFromWhereTheTargetNowStands) {
  const ObjectHandle dorado = host->addVessel("Dorado");
  const ObjectHandle eridanus = host->addVessel("Eridanus");
  const int panel = openMirror(0);
  ASSERT_TRUE(host->click(panel, 0));  // vessels[1]
  ASSERT_TRUE(host->removeVessel(vessels[0]));
  // The target is now first in the list: SH+ goes to the one after it, not
  // past it.
  ASSERT_TRUE(host->click(panel, 0));
  EXPECT_EQ(remote()->GetVessel(), vessels[2]);
  ASSERT_TRUE(host->click(panel, 0));
  ASSERT_TRUE(host->click(panel, 0));
  EXPECT_EQ(remote()->GetVessel(), eridanus);
  // Everything before the target goes: SH- still finds its neighbour.
  for (ObjectHandle gone : {vessels[1], vessels[2]}) ASSERT_TRUE(host->removeVessel(gone));
  ASSERT_TRUE(host->click(panel, 1));
  EXPECT_EQ(remote()->GetVessel(), dorado);
  ASSERT_TRUE(host->click(panel, 0));
  EXPECT_EQ(remote()->GetVessel(), eridanus);
  ASSERT_TRUE(host->click(panel, 0));
  EXPECT_EQ(remote()->GetVessel(), eridanus) << "no wrap-around";
}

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

TEST_F(ControlsTest, RandomInputKeepsTheMirrorConsistent) {
  const unsigned seed = 20261222;
  std::mt19937 random(seed);
  const DWORD commitKey = browsingButtons[commit].key;
  const DWORD keys[] = {browsingButtons[nextVessel].key,
                        browsingButtons[prevVessel].key,
                        browsingButtons[nextMode].key,
                        browsingButtons[prevMode].key,
                        commitKey,
                        0x20,
                        0x10,
                        0x39};
  bool committed = false;
  for (int step = 0; step < 3000; ++step) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
    const bool wasCommitted = committed;
    if (random() % 3 == 0) {
      const DWORD k = keys[random() % (sizeof keys / sizeof keys[0])];
      // Commit is rare, so the browsing paths get a long run first.
      if (k == commitKey && random() % 40 != 0) continue;
      if (!committed && k == commitKey) committed = true;
      host->pressKey(panel, k);
    } else {
      const int button = static_cast<int>(random() % 12) - 1;
      const int event = static_cast<int>(random() % 4);
      if (button == commit && random() % 40 != 0) continue;
      if (!committed && button == commit && (event & 1)) committed = true;
      host->pressButton(panel, button, event);
    }
    if (step % 50 == 0) host->frame();

    const int mode = standin::externMode(remote());
    ASSERT_NE(mode, 0);
    ASSERT_NE(mode, ownMode);
    ASSERT_GE(remoteVesselIndex(), 0) << "the remote display stays on a vessel of the list";
    for (const auto& request : calls().modeRequests) {
      ASSERT_NE(request.mode, 0);
      ASSERT_NE(request.mode, ownMode);
    }
    if (wasCommitted) {
      // Still in pass-through: the labels are the remote display's.
      ASSERT_EQ(host->panel(panel)->display->LabelForButton(0), remote()->GetButtonLabel(0));
    } else if (!committed) {
      ASSERT_EQ(host->label(panel, commit), browsingButtons[commit].label);
    }
  }
  EXPECT_TRUE(committed) << "the run reached pass-through";
}

}  // namespace
}  // namespace proxatest
