// The mirror on the host's clock: every display redraws on its
// own timer, the registered ones first in each frame, and says so; a mode
// that changes its labels on its own has them fetched again. A committed
// mirror whose remote display shows such a mode redraws in the frame its
// remote redrew, with the remote's new picture, asks for no repaint while
// nothing changed, and has its labels fetched again when the remote's
// change.
#include "report.h"
#include "scenario.h"
#include "session.h"
#include "text.h"

namespace {

// The host's own mode that changes by itself: each redraw paints the other
// of two pictures, and every second one also changes its labels.
struct Ticker {
  int draws = 0;
  int labelChanges = 0;
  char label[8] = "T0";
};
Ticker ticker;

class TickerDisplay : public MFD2 {
 public:
  using MFD2::MFD2;
  void DrawDisplay(HDC dc) override {
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    PatBlt(dc, 0, 0, w, h, ticker.draws % 2 == 0 ? win32::BLACKNESS : win32::WHITENESS);
    if (++ticker.draws % 2 == 0) {
      ++ticker.labelChanges;
      Line label("T");
      label.number(ticker.labelChanges);
      text::copy(ticker.label, sizeof ticker.label, label.str());
      InvalidateButtons();
    }
  }
  char* LabelForButton(int button) override { return button == 0 ? ticker.label : nullptr; }
};

LRESULT tickerMessage(UINT message, UINT, WPARAM wparam, LPARAM lparam) {
  if (message != mode_message::Open) return 0;
  return reinterpret_cast<LRESULT>(new TickerDisplay(static_cast<DWORD>(wparam & 0xFFFF),
                                                     static_cast<DWORD>((wparam >> 16) & 0xFFFF),
                                                     reinterpret_cast<VESSEL*>(lparam)));
}

struct ClockCase {
  const char* what;
  double warp;
  bool paused;
};

const ClockCase kClocks[] = {
    {"in real time", 1, false},
    {"at 10x time acceleration", 10, false},
    {"at 100x time acceleration, where the 10 Hz cap holds", 100, false},
    {"paused", 1, true},
};

constexpr int kFrames = 250;  // 5 s of real time

// What a run of frames showed.
struct Tally {
  int remoteRedraws = 0;
  int lateFrames = 0;       // the remote redrew, the mirror not in that frame
  int stalePictures = 0;    // the mirror's picture then not the remote's
  int needlessAsks = 0;     // repaints the mirror asked for in a frame its remote did not redraw
  int labelChanges = 0;     // by the remote's mode
  int missedLabels = 0;     // the mirror's labels not fetched again in that frame
  int unorderedFrames = 0;  // the mirror redrew before its remote
};

Tally run(Session& s, Instrument& mirror, ExternMFD& remote) {
  Tally t;
  Instrument& remoteMode = modeOf(remote);
  for (int i = 0; i < kFrames; ++i) {
    const int remoteBefore = remoteMode.redraws;
    const int mirrorBefore = mirror.redraws;
    const int asksBefore = mirror.displayInvalidations;
    const int labelRequestsBefore = mirror.buttonInvalidations;
    const int labelChangesBefore = ticker.labelChanges;
    s.cockpit.frame();
    const bool remoteRedrew = remoteMode.redraws != remoteBefore;
    const bool mirrorRedrew = mirror.redraws != mirrorBefore;
    if (remoteRedrew) {
      ++t.remoteRedraws;
      if (!mirrorRedrew) ++t.lateFrames;
      if (mirrorRedrew && mirror.lastRedrawOrder < remoteMode.lastRedrawOrder) ++t.unorderedFrames;
      // The top left corner: the name is written at the bottom right.
      if (mirror.surface().pixels()[0] != remoteMode.surface().pixels()[0]) ++t.stalePictures;
    } else if (mirror.displayInvalidations != asksBefore) {
      ++t.needlessAsks;
    }
    if (ticker.labelChanges != labelChangesBefore) {
      ++t.labelChanges;
      if (mirror.buttonInvalidations == labelRequestsBefore) ++t.missedLabels;
    }
  }
  return t;
}

// The host's timer: once per refresh interval of simulation time, no more
// than 10 times a second of real time, none while paused.
int expectedRedraws(const ClockCase& c) {
  if (c.paused) return 0;
  const double realSeconds = kFrames * host.clock.frameSeconds;
  const double byInterval = realSeconds * c.warp / host.clock.redrawInterval;
  const double byCap = realSeconds / HostClock::kMinRedrawGap;
  return static_cast<int>(byInterval < byCap ? byInterval : byCap);
}

// One clock against the run's counts; a function of its own, so that the
// lines it composes do not all share one stack frame.
__attribute__((noinline)) void checkClock(Session& s, Instrument& mirror, ExternMFD& remote, const ClockCase& c) {
  host.clock.warp = c.warp;
  host.clock.paused = c.paused;
  const Tally t = run(s, mirror, remote);
  const int expected = expectedRedraws(c);
  Line what(c.what);
  what.text(", interval ").fixed(host.clock.redrawInterval, 1).text(" s: the remote display redraws ");
  what.number(t.remoteRedraws).text(" times in 5 s, expected ").number(expected);
  report.check(t.remoteRedraws >= expected - 1 && t.remoteRedraws <= expected + 1, what);
  report.equal(t.unorderedFrames, 0, "  frames in which the mirror redrew before its remote display");
  report.equal(t.lateFrames, 0, "  frames in which the remote redrew and the mirror did not");
  report.equal(t.stalePictures, 0, "  of them, frames whose mirror picture was not the remote's new one");
  report.equal(t.needlessAsks, 0, "  repaints asked in frames in which the remote did not redraw");
  report.equal(
      t.missedLabels, 0,
      Line("  of ").number(t.labelChanges).text(" label changes, those not fetched again in that frame").str());
}

}  // namespace

bool checkRedraws(Session& s) {
  report.section("redraws on the host's clock: a committed mirror of a mode that changes by itself");
  MFDMODESPECEX spec{"Ticker", 0, nullptr, tickerMessage};
  const int tickerMode = oapiRegisterMFDMode(spec);
  Line lines("VESSEL Kestrel\nMODE ");
  lines.number(tickerMode).text("\nEND_MFD\nEND\n");
  ScenarioReader reader(lines.str());
  Instrument& mirror = *s.left;
  mirror.open(s.proxaMode, host.focus(), Instrument::From::Scenario);
  ExternMFD* remote = remoteOf(mirror);
  if (!report.check(remote != nullptr, "ProxaMFD opens from a scenario")) return false;
  mirror.loadState(&reader);
  mirror.button(4, 0x01);  // commit
  s.cockpit.frames(2);
  if (!report.check(modeOf(*remote).mode() == tickerMode, "its remote display shows the changing mode")) {
    return false;
  }
  const char* label = mirror.label(0);
  report.check(label && text::equal(label, ticker.label), "committed, the mirror's labels are the remote's");
  // Half an interval on, the mode asks for a redraw of its own: from then on
  // the two displays' timers run apart, as they do in a long run.
  s.cockpit.frames(static_cast<int>(host.clock.redrawInterval / host.clock.frameSeconds / 2));
  modeOf(*remote).display()->InvalidateDisplay();

  const HostClock saved = host.clock;
  for (const ClockCase& c : kClocks) checkClock(s, mirror, *remote, c);
  host.clock = saved;
  mirror.close();
  report.equal(host.registeredCount(), 0, "closed: external displays still registered");
  return true;
}
