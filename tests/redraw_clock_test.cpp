// The host's redraw clock as the pilot meets it: each display redraws on
// its own timer in simulation time, at most 10 times a second of real time
// and not while paused, and the mirror shows what its remote display shows
// as soon as the remote shows it.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/module_fixture.h"

namespace proxatest {
namespace {

using standin::HostLine;
using testsupport::browsingButtons;

// What the ticking mode has done, kept apart from its display objects.
struct TickLog {
  int draws = 0;
  int presses = 0;
};

// A mode whose picture changes at every redraw, as a clock's does, and at
// every press of its first button.
class TickingDisplay : public MFD {
 public:
  TickingDisplay(DWORD w, DWORD h, VESSEL* vessel, TickLog& log) : MFD(w, h, vessel), log_(log) {}

  void DrawDisplay(HDC dc) override {
    ++log_.draws;
    char text[32];
    std::snprintf(text, sizeof text, "T%d P%d", log_.draws, log_.presses);
    RECT area{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    DrawTextA(dc, text, -1, &area, DT_LEFT | DT_TOP | DT_SINGLELINE);
  }
  bool HandleButton(int button, int event) override {
    if (button != 0 || (event & BUTTON_EVENT_PRESS) == 0) return false;
    ++log_.presses;
    InvalidateDisplay();
    return true;
  }
  char* LabelForButton(int button) override { return button == 0 ? label_ : nullptr; }

 private:
  TickLog& log_;
  char label_[4] = "TCK";
};

// What the host tells a display and its mode, in order.
using Notes = std::vector<std::string>;

// A mode that notes its redraws; its button 0 changes its labels, its
// button 1 asks for a redraw.
class NotingMode : public MFD {
 public:
  NotingMode(DWORD w, DWORD h, VESSEL* vessel, Notes& notes, std::string name)
      : MFD(w, h, vessel), notes_(notes), name_(std::move(name)) {}
  void DrawDisplay(HDC) override { notes_.push_back(name_ + " drawn"); }
  bool HandleButton(int button, int event) override {
    if ((event & BUTTON_EVENT_PRESS) == 0) return false;
    if (button == 0) InvalidateButtons();
    if (button == 1) InvalidateDisplay();
    return button <= 1;
  }

 private:
  Notes& notes_;
  std::string name_;
};

// A registered display that notes what the host tells it.
class NotingDisplay : public ExternMFD {
 public:
  NotingDisplay(const MFDSPEC& spec, Notes& notes) : ExternMFD(spec), notes_(notes) {}
  void clbkRefreshDisplay(SurfaceHandle) override { notes_.push_back("display refreshed"); }
  void clbkRefreshButtons() override { notes_.push_back("buttons refreshed"); }

 private:
  Notes& notes_;
};

// A module object that notes what the host tells it of its clock.
class ClockModule : public oapi::Module {
 public:
  explicit ClockModule(Notes& notes) : oapi::Module(nullptr), notes_(notes) {}
  void clbkPause(bool paused) override { notes_.push_back(paused ? "paused" : "resumed"); }
  void clbkTimeAccChanged(double newWarp, double oldWarp) override {
    notes_.push_back("warp " + std::to_string(static_cast<int>(oldWarp)) + " to " +
                     std::to_string(static_cast<int>(newWarp)));
  }
  void clbkPreStep(double, double, double) override { notes_.push_back("step"); }

 private:
  Notes& notes_;
};

MFDSPEC squareSpec() {
  MFDSPEC spec{};
  spec.area = RECT{0, 0, 128, 128};
  spec.leftButtons = 6;
  spec.rightButtons = 6;
  return spec;
}

class RedrawClockTest : public RefereedTest {
 protected:
  void makeHost(HostLine line) {
    host = std::make_unique<standin::Host>(standin::HostSetup{line, standin::misuseSinkForNewHosts(), &recorder});
    testsupport::StandardScene scene;
    std::string error;
    ASSERT_TRUE(testsupport::buildStandardScene(*host, scene, &error)) << error;
    vessels = scene.vessels;
    ownMode = scene.ownMode;
    tickMode = host->registerMode(
        "Ticking", 0x14, [this](DWORD w, DWORD h, VESSEL* v) -> MFD* { return new TickingDisplay(w, h, v, ticks); });
  }

  void TearDown() override {
    host.reset();
    RefereedTest::TearDown();
  }

  int notingMode(const std::string& name) {
    return host->registerMode(
        name, 0, [this, name](DWORD w, DWORD h, VESSEL* v) -> MFD* { return new NotingMode(w, h, v, notes, name); });
  }

  ExternMFD* remote() const { return host->externDisplays().back(); }

  // The mirror on MFD 0 of the focus vessel's cockpit, its remote display
  // stepped on to the ticking mode and committed. The mirror's own timer
  // runs `apart` frames behind the remote's: a press of SH- on the first
  // vessel steps nowhere and only repaints the mirror.
  int committedMirror(int apart = 3) {
    const int panel = host->openCockpitMfd(0, 256, 256);
    EXPECT_TRUE(host->selectMode(panel, ownMode));
    for (int step = 0; step < 20 && standin::externMode(remote()) != tickMode; ++step) {
      host->click(panel, testsupport::nextMode);
    }
    EXPECT_EQ(standin::externMode(remote()), tickMode);
    for (int frame = 0; frame < apart; ++frame) host->frame();
    host->click(panel, testsupport::prevVessel);
    host->frame();
    host->click(panel, testsupport::commit);
    return panel;
  }

  // What the pilot sees: the remote's picture as it is now, with its
  // target's name.
  ::testing::AssertionResult mirrorShowsRemote(int panel) {
    return samePixels(*host->panel(panel)->surface,
                      *expectedPicture(*standin::externSurface(remote()), standardVessels[0]));
  }

  Notes notes;                         // outlives the host
  testsupport::CallRecorder recorder;  // outlives the host
  TickLog ticks;
  std::unique_ptr<standin::Host> host;
  std::vector<ObjectHandle> vessels;
  int ownMode = 0;
  int tickMode = 0;
};

struct ClockCase {
  const char* name;
  HostLine line;
  double warp;
  double frameLength;  // real seconds
  bool paused;
  int pressBefore;  // the frame before which the pilot clicks the remote's first button, -1 none
  int frames;
  int remoteRedraws;  // in those frames
  int presses;        // that reached the remote's mode
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class RedrawClockTableTest : public RedrawClockTest, public ::testing::WithParamInterface<ClockCase> {};

// Before the measured frames the remote display last redrew 0.4 s of
// simulation time ago, the mirror 0.1 s ago.
TEST_P(RedrawClockTableTest, TheMirrorShowsTheRemotesPictureInTheFrameItIsDrawn) {
  const ClockCase& c = GetParam();
  makeHost(c.line);
  const int panel = committedMirror();
  ASSERT_TRUE(host->setTimeAcceleration(c.warp));
  ASSERT_TRUE(host->setFrameLength(c.frameLength));
  host->setPaused(c.paused);
  const int remoteBefore = ticks.draws;
  const int mirrorBefore = host->panel(panel)->redraws;

  for (int frame = 0; frame < c.frames; ++frame) {
    if (frame == c.pressBefore) {
      EXPECT_EQ(host->click(panel, 0), !c.paused) << "a click counts only while running";
    }
    host->frame();
    ASSERT_TRUE(mirrorShowsRemote(panel)) << "after frame " << frame;
  }
  EXPECT_EQ(ticks.draws - remoteBefore, c.remoteRedraws) << "the remote display's timer";
  EXPECT_EQ(host->panel(panel)->redraws - mirrorBefore, c.remoteRedraws) << "the mirror repaints with it, no more";
  EXPECT_EQ(ticks.presses, c.presses);
}

// 2016: every 1 s of simulation time; today: every 0.5 s. At 10x a frame
// of 0.1 s is 1 s of simulation time; at 100x with frames of 0.02 s the
// 10 Hz cap leaves every fifth frame. A press redraws at once and starts
// the remote's timer there.
INSTANTIATE_TEST_SUITE_P(
    Lines, RedrawClockTableTest,
    ::testing::Values(ClockCase{"Line2016OnItsOwn", HostLine::Line2016, 1, 0.1, false, -1, 40, 4, 0},
                      ClockCase{"TodayOnItsOwn", HostLine::Today, 1, 0.1, false, -1, 40, 8, 0},
                      ClockCase{"Line2016Pressed", HostLine::Line2016, 1, 0.1, false, 5, 20, 2, 1},
                      ClockCase{"TodayPressed", HostLine::Today, 1, 0.1, false, 5, 20, 4, 1},
                      ClockCase{"Line2016Paused", HostLine::Line2016, 1, 0.1, true, 5, 40, 0, 0},
                      ClockCase{"TodayPaused", HostLine::Today, 1, 0.1, true, 5, 40, 0, 0},
                      ClockCase{"Line2016AtTenTimes", HostLine::Line2016, 10, 0.1, false, -1, 20, 19, 0},
                      ClockCase{"TodayAtTenTimes", HostLine::Today, 10, 0.1, false, -1, 20, 19, 0},
                      ClockCase{"Line2016CappedAtTenHertz", HostLine::Line2016, 100, 0.02, false, -1, 50, 10, 0},
                      ClockCase{"TodayCappedAtTenHertz", HostLine::Today, 100, 0.02, false, -1, 50, 10, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RedrawClockTest, RegisteredDisplaysRedrawFirstAndSayWhenTheyDid) {
  makeHost(HostLine::Line2016);
  const int cockpit = host->openCockpitMfd(0, 128, 128);
  ASSERT_TRUE(host->selectMode(cockpit, notingMode("cockpit")));
  const int inner = notingMode("inner");
  auto* display = new NotingDisplay(squareSpec(), notes);
  oapiRegisterExternMFD(display, squareSpec());
  ASSERT_TRUE(display->SetMode(inner));

  notes.clear();
  host->frame();
  EXPECT_EQ(notes, (Notes{"inner drawn", "display refreshed", "cockpit drawn"})) << "both new: drawn at once";
  notes.clear();
  for (int frame = 1; frame < 10; ++frame) host->frame();
  EXPECT_EQ(notes, Notes{}) << "no redraw before the interval, no refresh without one";
  host->frame();
  EXPECT_EQ(notes, (Notes{"inner drawn", "display refreshed", "cockpit drawn"})) << "1 s on";

  // The mode asks for a redraw: at the next update, alone.
  notes.clear();
  display->ProcessButton(1, button_event::LeftDown | button_event::LeftUp);
  host->frame();
  EXPECT_EQ(notes, (Notes{"inner drawn", "display refreshed"}));
}

TEST_F(RedrawClockTest, ARegisteredDisplayIsToldEachChangeOfItsLabels) {
  makeHost(HostLine::Today);
  const int inner = notingMode("inner");
  auto* display = new NotingDisplay(squareSpec(), notes);
  oapiRegisterExternMFD(display, squareSpec());
  struct Change {
    const char* what;
    std::function<void()> make;
    int told;
  };
  const std::vector<Change> changes{
      {"another mode", [&] { display->SetMode(inner); }, 1},
      {"the mode's InvalidateButtons", [&] { display->ProcessButton(0, 0x05); }, 1},
      {"a redraw asked", [&] { display->ProcessButton(1, 0x05); }, 0},
      {"another vessel", [&] { display->SetVessel(vessels[2]); }, 1},
      {"the same vessel", [&] { display->SetVessel(vessels[2]); }, 0},
      {"an unknown mode", [&] { display->SetMode(999); }, 0},
      {"Escape, off", [&] { display->SendKey(keycode::Escape); }, 1},
      {"Escape, on again", [&] { display->SendKey(keycode::Escape); }, 1},
  };
  for (const Change& change : changes) {
    notes.clear();
    change.make();
    host->frame();
    int told = 0;
    for (const std::string& note : notes) told += note == "buttons refreshed";
    EXPECT_EQ(told, change.told) << change.what;
  }
}

TEST_F(RedrawClockTest, InvalidateDisplayRedrawsAtTheNextUpdateAndRestartsTheTimer) {
  makeHost(HostLine::Line2016);
  const int panel = host->openCockpitMfd(0, 128, 128);
  ASSERT_TRUE(host->selectMode(panel, notingMode("cockpit")));
  std::vector<int> drawnAt;
  for (int frame = 0; frame < 25; ++frame) {
    if (frame == 3) host->pressButton(panel, 1, BUTTON_EVENT_PRESS);
    notes.clear();
    host->frame();
    if (!notes.empty()) drawnAt.push_back(frame);
  }
  EXPECT_EQ(drawnAt, (std::vector<int>{0, 3, 13, 23}));
}

TEST_F(RedrawClockTest, ACockpitMfdShowingTheMenuDoesNotRedrawItsMode) {
  makeHost(HostLine::Today);
  const int panel = host->openCockpitMfd(0, 128, 128);
  ASSERT_TRUE(host->selectMode(panel, notingMode("cockpit")));
  host->frame();
  host->click(panel, standin::cockpit::menuButton);
  ASSERT_EQ(host->panel(panel)->page, standin::MfdPage::Menu);
  notes.clear();
  for (int frame = 0; frame < 20; ++frame) host->frame();
  EXPECT_EQ(notes, Notes{});
}

TEST_F(RedrawClockTest, PauseAndTimeAccelerationReachTheModulesAndPausedTheCockpitTakesNoInput) {
  makeHost(HostLine::Line2016);
  oapiRegisterModule(new ClockModule(notes));
  const int panel = committedMirror();
  const std::size_t keys = recorder.keyInputs.size();
  const std::size_t buttons = recorder.buttonInputs.size();
  notes.clear();

  host->setPaused(true);
  host->setPaused(true);
  const double pausedAt = host->simTime();
  host->frame();
  EXPECT_EQ(host->simTime(), pausedAt) << "no simulation time passes";
  EXPECT_FALSE(host->click(panel, 0));
  EXPECT_FALSE(host->shiftKey(standin::ShiftKey::Left, browsingButtons[0].key));
  EXPECT_EQ(recorder.keyInputs.size(), keys);
  EXPECT_EQ(recorder.buttonInputs.size(), buttons);
  ASSERT_TRUE(host->setTimeAcceleration(10));
  host->setPaused(false);
  host->frame();
  EXPECT_DOUBLE_EQ(host->simTime(), pausedAt + 1.0);
  EXPECT_FALSE(host->setTimeAcceleration(0));
  EXPECT_FALSE(host->setRefreshInterval(2.5));
  EXPECT_EQ(notes, (Notes{"paused", "warp 1 to 10", "resumed", "step"}));
}

TEST_F(RedrawClockTest, ACommittedMirrorWhoseTargetGoesFetchesTheLabelsOfItsNewMode) {
  makeHost(HostLine::Line2016);
  const int panel = host->openPanel(vessels[1], 256, 256);
  ASSERT_TRUE(host->selectMode(panel, ownMode));
  host->click(panel, testsupport::nextVessel);
  host->click(panel, testsupport::nextVessel);  // Cygnus, in Orbit
  host->click(panel, testsupport::commit);
  // The cockpit holds the remote's own label texts.
  for (int button = 0; button < 6; ++button) host->label(panel, button);
  const int fetches = host->panel(panel)->buttonInvalidations;

  // The host re-aims the remote display at the focus: its new mode object
  // frees the old one's labels.
  ASSERT_TRUE(host->removeVessel(vessels[2]));
  EXPECT_EQ(remote()->GetVessel(), vessels[0]);
  EXPECT_GT(host->panel(panel)->buttonInvalidations, fetches) << "the labels fetched again";
  host->frame();
  EXPECT_TRUE(recorder.misuses.empty()) << recorder.misuses.front();
  EXPECT_EQ(host->label(panel, 0), "P0+");
}

}  // namespace
}  // namespace proxatest
