// Browsing: the mirror's buttons and keys step its remote display through
// the vessels and the display modes, before the commit, with the labels and
// the menu that say so.
#include <random>
#include <string>
#include <vector>

#include "standin/scenario_block.h"
#include "tests/controls_fixture.h"
#include "testsupport/pilot_view.h"

namespace proxatest {
namespace {

using testsupport::browsingButtons;
using testsupport::commit;
using testsupport::nextMode;
using testsupport::nextVessel;
using testsupport::prevMode;
using testsupport::prevVessel;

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

TEST_F(ControlsTest, MenuRowsAsTheHostReadsThem) { expectMenuRows(*host, panel); }

// Five vessels and the mirror in the cockpit of the focus vessel, the
// first. Vessels before its target go, none of them the focus, so the
// mirror stays as it is while its target moves up the list, and at last
// the place the target had lies beyond the end of the list.
TEST_F(ModuleTest, VesselStepsGoOnFromWhereTheTargetNowStands) {
  const ObjectHandle dorado = host->addVessel("Dorado");
  const ObjectHandle eridanus = host->addVessel("Eridanus");
  const int panel = openMirror(0);
  ASSERT_EQ(host->focus(), vessels[0]);
  ASSERT_TRUE(host->click(panel, 0));
  ASSERT_TRUE(host->click(panel, 0));  // vessels[2]
  ASSERT_TRUE(host->removeVessel(vessels[1]));
  // The target now stands one place earlier: SH+ goes to the one after it,
  // not past it.
  ASSERT_TRUE(host->click(panel, 0));
  EXPECT_EQ(remote()->GetVessel(), dorado);
  ASSERT_TRUE(host->click(panel, 0));
  EXPECT_EQ(remote()->GetVessel(), eridanus);
  // Everything between the focus and the target goes: SH- still finds its
  // neighbour.
  for (ObjectHandle gone : {vessels[2], dorado}) ASSERT_TRUE(host->removeVessel(gone));
  ASSERT_TRUE(host->click(panel, 1));
  EXPECT_EQ(remote()->GetVessel(), vessels[0]);
  ASSERT_TRUE(host->click(panel, 0));
  EXPECT_EQ(remote()->GetVessel(), eridanus);
  ASSERT_TRUE(host->click(panel, 0));
  EXPECT_EQ(remote()->GetVessel(), eridanus) << "no wrap-around";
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
