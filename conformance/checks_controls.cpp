// The mirror's buttons, keys, labels and menu while it browses; the commit;
// and the pass-through after it, in which buttons and keys reach the remote
// display and the labels are the remote display's own. Each event here is
// one call of the mirror's slot; checks_clicks.cpp sends whole clicks.
#include "expectations.h"
#include "report.h"
#include "session.h"
#include "text.h"

namespace {

// The vessel and mode are those after the step, so each row starts where the one before it ended.
// With button -1 the event is ignored.
struct Step {
  const char* what;
  int button;  // -1: a key instead
  int event;
  DWORD key;
  bool result;
  const char* vessel;  // the remote display's vessel afterwards
  int mode;            // and its mode
  int invalidations;   // InvalidateDisplay calls
};

// One press or key on the mirror, and what the host then sees.
bool runStep(Instrument& mirror, ExternMFD& remote, const Step& step) {
  // The remote display's instrument is read directly, so the step is judged by what the remote
  // really shows and not by what the mirror says of itself.
  Instrument& remoteMode = *HostAccess::instrument(remote);
  const int invalidated = mirror.displayInvalidations;
  const bool result = step.button >= 0 ? mirror.button(step.button, step.event) : mirror.key(step.key);
  const char* vessel = host.nameOf(remote.GetVessel());
  const int invalidations = mirror.displayInvalidations - invalidated;
  // The number of repaint requests must match exactly: a needless repaint fails the step just as a
  // missing one does.
  const bool ok = result == step.result && vessel && text::equal(vessel, step.vessel) &&
                  remoteMode.mode() == step.mode && invalidations == step.invalidations;
  Line line(step.what);
  line.text(": ").text(result ? "true" : "false").text(", remote ").quoted(vessel).text(" mode ");
  line.number(remoteMode.mode()).text(", ").number(invalidations).text(" repaint request(s)");
  if (!ok) {
    line.text("; expected ").text(step.result ? "true" : "false").text(", ").quoted(step.vessel);
    line.text(" mode ").number(step.mode).text(", ").number(step.invalidations);
  }
  return report.check(ok, line);
}

// The steps start from Kestrel in mode 1 and end on Cygnus 2 in mode 2, which the checks after
// them rely on. A press at either end of the vessels or at mode 1 changes nothing, yet is answered
// true with one repaint request. Events 0x10, 0x04 and 0x02 are answered false and ask for none.
const Step kBrowsing[] = {
    {"SH- at the first vessel", 1, 0x01, 0, true, "Kestrel", 1, 1},
    {"SH+, a glass cockpit's first frame (0x11)", 0, 0x11, 0, true, "Borealis", 1, 1},
    {"SH+ still pressed (0x10)", 0, 0x10, 0, false, "Borealis", 1, 0},
    {"SH+ (over the planet)", 0, 0x01, 0, true, "Cygnus 2", 1, 1},
    {"SH+ at the last vessel", 0, 0x01, 0, true, "Cygnus 2", 1, 1},
    {"SH- released (event 0x04)", 1, 0x04, 0, false, "Cygnus 2", 1, 0},
    {"SH- with the right button (event 0x02)", 1, 0x02, 0, false, "Cygnus 2", 1, 0},
    {"button 5, no button of the mirror's", 5, 0x01, 0, false, "Cygnus 2", 1, 0},
    {"key A", -1, 0, 0x1E, true, "Borealis", 1, 1},
    {"key S", -1, 0, 0x1F, true, "Cygnus 2", 1, 1},
    {"key D, no button's key", -1, 0, 0x20, false, "Cygnus 2", 1, 0},
    {"MD+", 2, 0x01, 0, true, "Cygnus 2", 2, 1},
    {"key B (MD-)", -1, 0, 0x30, true, "Cygnus 2", 1, 1},
    {"MD- at mode 1", 3, 0x01, 0, true, "Cygnus 2", 1, 1},
    {"key N (MD+)", -1, 0, 0x31, true, "Cygnus 2", 2, 1},
};

void checkMenu(Instrument& mirror, const char* when) {
  static_assert(sizeof(MenuRow) == 2 * sizeof(void*) + 1, "menu rows are packed");
  const MenuRow* rows = nullptr;
  const int count = mirror.menu(&rows);
  bool ok = count == 5 && rows != nullptr && mirror.menu(nullptr) == 5;
  for (int i = 0; ok && i < 5; ++i) {
    ok = rows[i].line1 && text::equal(rows[i].line1, kBrowsingMenu[i]) && rows[i].line2 == nullptr &&
         rows[i].shortcut == kBrowsingShortcuts[i];
  }
  report.check(ok, Line("menu ").text(when).text(": five packed rows, Next ship S ... Commit C"));
}

void checkBrowsingLabels(Instrument& mirror, const char* when) {
  bool ok = true;
  for (int b = 0; b < 5; ++b) {
    const char* label = mirror.label(b);
    ok = ok && label && text::equal(label, kBrowsingLabels[b]);
  }
  const int others[] = {-1, 5, 11};
  for (int b : others) ok = ok && mirror.label(b) == nullptr;
  report.check(ok, Line("labels ").text(when).text(": SH+ SH- MD+ MD- GO, none for other buttons"));
}

// The answers of the single presses are not looked at; only the mode reached at the end counts.
bool modeStepsTo(Instrument& mirror, ExternMFD& remote, int button, int presses, int mode) {
  for (int i = 0; i < presses; ++i) mirror.button(button, 0x01);
  return HostAccess::instrument(remote)->mode() == mode;
}

}  // namespace

// The mirror must already be open and browsing at Kestrel in mode 1. The sections build on each
// other: the commit is not undone, so all browsing checks come before it.
bool checkControls(Session& s) {
  report.section("browsing");
  Instrument& mirror = *s.left;
  ExternMFD& remote = *s.leftRemote;
  Instrument& remoteMode = *HostAccess::instrument(remote);

  checkBrowsingLabels(mirror, "while browsing");
  checkMenu(mirror, "while browsing");
  for (const Step& step : kBrowsing) {
    // Only the row that presses MD- at mode 1 is checked for this. Key B also ends in mode 1, but
    // has button -1 and really changes the mode. At the lower end the remote display must not be
    // asked to open a mode again.
    const int opens = remoteMode.opens;
    runStep(mirror, remote, step);
    if (step.button == 3 && step.mode == 1) {
      report.equal(remoteMode.opens - opens, 0, "  mode changes asked of the remote display");
    }
  }
  expectMirrorPicture(mirror, RemoteView{RemoteView::Builtin, 2, 2}, "Cygnus 2", "Cygnus 2, mode 2");

  // The mode goes from 2 by eight presses to 10, by one more to 12, stays there when 13 is
  // refused, and returns by one press to 10 and by eight to 2. The commit and the pass-through
  // checks need that mode 2.
  report.check(modeStepsTo(mirror, remote, 2, 8, 10), "MD+ eight times: mode 10");
  report.check(modeStepsTo(mirror, remote, 2, 1, s.probeMode), "MD+ steps over the mirror's own mode 11 to 12");
  expectMirrorPicture(mirror, RemoteView{RemoteView::Probe, s.probeMode, 2}, "Cygnus 2",
                      "Cygnus 2, the host's probe mode");
  report.check(mirror.button(2, 0x01) && remoteMode.mode() == s.probeMode,
               "MD+ past the last mode: true, the host refuses 13, the mode stays");
  report.check(modeStepsTo(mirror, remote, 3, 1, 10), "MD- steps over mode 11 back to 10");
  report.check(modeStepsTo(mirror, remote, 3, 8, 2), "MD- eight times: mode 2");

  report.section("commit and pass-through");
  // Both counters are read before GO because it must raise one and leave the other: the labels
  // change from SH+ to B0, while the picture stays the same.
  const int invalidated = mirror.displayInvalidations;
  const int buttonsInvalidated = mirror.buttonInvalidations;
  report.check(mirror.button(4, 0x01), "GO: true");
  report.equal(mirror.buttonInvalidations - buttonsInvalidated, 1, "GO asks the host to fetch the labels again");
  report.equal(mirror.displayInvalidations - invalidated, 0, "GO asks for no repaint");

  bool labelsOk = true;
  // The range runs one past both ends of the labels 0 to 11. When either label is null the
  // pointers are compared, so a null matches only another null.
  for (int b = -1; b <= 12; ++b) {
    const char* mine = mirror.label(b);
    const char* theirs = remote.GetButtonLabel(b);
    labelsOk = labelsOk && (mine && theirs ? text::equal(mine, theirs) : mine == theirs);
  }
  // Comparing button 0 with B0 keeps the check from passing when both sides have no labels at all.
  report.check(
      labelsOk && mirror.label(0) && text::equal(mirror.label(0), "B0"),
      Line("labels are the remote display's own: ").quoted(mirror.label(0)).text(" ... ").quoted(mirror.label(11)));
  checkMenu(mirror, "after commit");

  // A left press passed on is let go at once, so the remote display's latch
  // never holds it; held events pass as they come; a panel's own release
  // is not passed twice; right-button events and keys pass unchanged.
  struct PassStep {
    const char* what;
    int button;  // -1: a key
    int event;   // or the key
    int answer;  // the remote mode's, handed back (1 true, 0 false, -1 not looked at)
    const char* remoteSees;
  };
  // The expected text lists button and event in hexadecimal, in the order they arrive: 3:11 3:04
  // is one press let go at once. The later 0x04 for button 3 therefore adds nothing. Button 20
  // gets the same pair although the remote mode answers false.
  const PassStep kPassThrough[] = {
      {"button 7, right button down (0x02)", 7, 0x02, 1, "7:02"},
      {"button 7, right button still pressed (0x20)", 7, 0x20, 1, "7:20"},
      {"button 7, right button up (0x08)", 7, 0x08, 1, "7:08"},
      {"button 20, which the remote has not, left down (0x01)", 20, 0x01, 0, "20:01 20:04"},
      {"button 3, left down on a first frame (0x11)", 3, 0x11, 1, "3:11 3:04"},
      {"button 3, still pressed (0x10)", 3, 0x10, 1, "3:10"},
      {"button 3, a panel's release (0x04)", 3, 0x04, -1, ""},
      {"button 0 (SH+ before commit), left down (0x01)", 0, 0x01, 1, "0:01 0:04"},
      {"key S", -1, 0x1F, 1, "key 1F"},
      {"key F1 (0x3B), which the remote does not use", -1, 0x3B, 0, "key 3B"},
  };
  for (const PassStep& step : kPassThrough) {
    const int before = mirror.displayInvalidations;
    // The log is emptied for each step, so the text built below holds this step's input alone.
    remoteMode.input.logged = 0;
    const bool result =
        step.button >= 0 ? mirror.button(step.button, step.event) : mirror.key(static_cast<DWORD>(step.event));
    Line seen;
    describeInput(remoteMode, seen);
    const bool reached = text::equal(seen.str(), step.remoteSees);
    const bool answered = step.answer < 0 || result == (step.answer == 1);
    // Passed-on input must no longer browse: before the commit, the press on button 3 would have
    // stepped mode 2 down to 1.
    const bool vesselKept = text::equal(host.nameOf(remote.GetVessel()), "Cygnus 2") && remoteMode.mode() == 2;
    const bool unlatched = step.button < 0 || HostAccess::pressedButton(remote) == -1;
    // Exactly one repaint request is required for a button event that reaches the remote mode.
    // Keys and the swallowed release are exempt.
    const bool repaint = step.button < 0 || step.remoteSees[0] == '\0' || mirror.displayInvalidations == before + 1;
    Line line(step.what);
    line.text(": the remote mode sees ").quoted(seen.str());
    if (step.answer >= 0) line.text(", answer ").text(result ? "true" : "false");
    if (!reached) line.text("; expected ").quoted(step.remoteSees);
    if (!answered) line.text("; expected the answer ").text(step.answer == 1 ? "true" : "false");
    if (!unlatched) line.text("; the remote display still holds the button");
    if (!repaint) line.text("; no repaint asked for");
    report.check(reached && answered && vesselKept && unlatched && repaint, line);
  }
  // A button still latched would show itself only as the host runs, as repeated events from the
  // remote display, so two frames pass with no input at all.
  const int repeats = host.counters.latchRepeats;
  remoteMode.input.logged = 0;
  host.frame();
  host.frame();
  report.check(host.counters.latchRepeats == repeats && remoteMode.input.logged == 0,
               "two frames after: nothing repeats from the remote display's latch");

  expectMirrorPicture(mirror, RemoteView{RemoteView::Builtin, 2, 2}, "Cygnus 2", "committed: Cygnus 2, mode 2");
  // After the commit Escape is passed on like any other key. It takes away the remote display's
  // surface, while the mirror itself stays open.
  report.check(mirror.key(0x01) && remote.GetDisplaySurface() == nullptr, "Escape switches the remote display off");
  report.check(mirror.label(0) == nullptr, "no labels while it is off");
  // With the remote off there is no surface to copy from, so the mirror has to draw the name
  // without asking for a DC of the null surface.
  const int nullDCs = host.counters.dcForNull;
  expectMirrorPicture(mirror, RemoteView{RemoteView::Off, 0, 0}, "Cygnus 2", "remote off: only the name");
  report.equal(host.counters.dcForNull - nullDCs, 0, "remote off: DCs asked for a null surface");
  // The remote display comes back in the mode it had before, so the picture must match the one
  // checked right after the pass-through.
  report.check(mirror.key(0x01) && remoteMode.mode() == 2, "Escape again: back on in mode 2");
  expectMirrorPicture(mirror, RemoteView{RemoteView::Builtin, 2, 2}, "Cygnus 2", "back on: Cygnus 2, mode 2");
  return true;
}
