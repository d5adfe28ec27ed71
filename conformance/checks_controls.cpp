// The mirror's buttons, keys, labels and menu while it browses; the commit;
// and the pass-through after it, in which buttons and keys reach the remote
// display and the labels are the remote display's own.
#include "expectations.h"
#include "report.h"
#include "session.h"
#include "text.h"

namespace {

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
  Instrument& remoteMode = *HostAccess::instrument(remote);
  const int invalidated = mirror.displayInvalidations;
  const bool result = step.button >= 0 ? mirror.button(step.button, step.event) : mirror.key(step.key);
  const char* vessel = host.nameOf(remote.GetVessel());
  const int invalidations = mirror.displayInvalidations - invalidated;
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

const Step kBrowsing[] = {
    {"SH- at the first vessel", 1, 0x01, 0, true, "Kestrel", 1, 1},
    {"SH+", 0, 0x01, 0, true, "Borealis", 1, 1},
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

const char* const kLabels[] = {"SH+", "SH-", "MD+", "MD-", "GO"};
const char* const kMenu[] = {"Next ship", "Prev ship", "Next MFD mode", "Prev MFD mode", "Commit"};
const char kShortcuts[] = {'S', 'A', 'N', 'B', 'C'};

void checkMenu(Instrument& mirror, const char* when) {
  static_assert(sizeof(MenuRow) == 2 * sizeof(void*) + 1, "menu rows are packed");
  const MenuRow* rows = nullptr;
  const int count = mirror.menu(&rows);
  bool ok = count == 5 && rows != nullptr && mirror.menu(nullptr) == 5;
  for (int i = 0; ok && i < 5; ++i) {
    ok = rows[i].line1 && text::equal(rows[i].line1, kMenu[i]) && rows[i].line2 == nullptr &&
         rows[i].shortcut == kShortcuts[i];
  }
  report.check(ok, Line("menu ").text(when).text(": five packed rows, Next ship S ... Commit C"));
}

void checkBrowsingLabels(Instrument& mirror, const char* when) {
  bool ok = true;
  for (int b = 0; b < 5; ++b) {
    const char* label = mirror.label(b);
    ok = ok && label && text::equal(label, kLabels[b]);
  }
  const int others[] = {-1, 5, 11};
  for (int b : others) ok = ok && mirror.label(b) == nullptr;
  report.check(ok, Line("labels ").text(when).text(": SH+ SH- MD+ MD- GO, none for other buttons"));
}

bool modeStepsTo(Instrument& mirror, ExternMFD& remote, int button, int presses, int mode) {
  for (int i = 0; i < presses; ++i) mirror.button(button, 0x01);
  return HostAccess::instrument(remote)->mode() == mode;
}

}  // namespace

bool checkControls(Session& s) {
  report.section("browsing");
  Instrument& mirror = *s.left;
  ExternMFD& remote = *s.leftRemote;
  Instrument& remoteMode = *HostAccess::instrument(remote);

  checkBrowsingLabels(mirror, "while browsing");
  checkMenu(mirror, "while browsing");
  for (const Step& step : kBrowsing) {
    const int opens = remoteMode.opens;
    runStep(mirror, remote, step);
    if (step.button == 3 && step.mode == 1) {
      report.equal(remoteMode.opens - opens, 0, "  mode changes asked of the remote display");
    }
  }
  expectMirrorPicture(mirror, RemoteView{RemoteView::Builtin, 2, 2}, "Cygnus 2", "Cygnus 2, mode 2");

  report.check(modeStepsTo(mirror, remote, 2, 8, 10), "MD+ eight times: mode 10");
  report.check(modeStepsTo(mirror, remote, 2, 1, s.probeMode), "MD+ steps over the mirror's own mode 11 to 12");
  expectMirrorPicture(mirror, RemoteView{RemoteView::Probe, s.probeMode, 2}, "Cygnus 2",
                      "Cygnus 2, the host's probe mode");
  report.check(mirror.button(2, 0x01) && remoteMode.mode() == s.probeMode,
               "MD+ past the last mode: true, the host refuses 13, the mode stays");
  report.check(modeStepsTo(mirror, remote, 3, 1, 10), "MD- steps over mode 11 back to 10");
  report.check(modeStepsTo(mirror, remote, 3, 8, 2), "MD- eight times: mode 2");

  report.section("commit and pass-through");
  const int invalidated = mirror.displayInvalidations;
  const int buttonsInvalidated = mirror.buttonInvalidations;
  report.check(mirror.button(4, 0x01), "GO: true");
  report.equal(mirror.buttonInvalidations - buttonsInvalidated, 1, "GO asks the host to fetch the labels again");
  report.equal(mirror.displayInvalidations - invalidated, 0, "GO asks for no repaint");

  bool labelsOk = true;
  for (int b = -1; b <= 12; ++b) {
    const char* mine = mirror.label(b);
    const char* theirs = remote.GetButtonLabel(b);
    labelsOk = labelsOk && (mine && theirs ? text::equal(mine, theirs) : mine == theirs);
  }
  report.check(
      labelsOk && mirror.label(0) && text::equal(mirror.label(0), "B0"),
      Line("labels are the remote display's own: ").quoted(mirror.label(0)).text(" ... ").quoted(mirror.label(11)));
  checkMenu(mirror, "after commit");

  struct PassStep {
    const char* what;
    int button;
    int event;
    DWORD key;
    bool answer;  // the remote mode's, handed back
  };
  const PassStep kPassThrough[] = {
      {"button 7, right button down (0x02)", 7, 0x02, 0, true},
      {"button 7, right button still pressed (0x20)", 7, 0x20, 0, true},
      {"button 20, which the remote has not", 20, 0x01, 0, false},
      {"button 0 (SH+ before commit), released", 0, 0x04, 0, true},
      {"key S", -1, 0, 0x1F, true},
      {"key F1 (0x3B), which the remote does not use", -1, 0, 0x3B, false},
  };
  for (const PassStep& step : kPassThrough) {
    const int before = mirror.displayInvalidations;
    const int buttons = remoteMode.input.buttons;
    const int keys = remoteMode.input.keys;
    const bool result = step.button >= 0 ? mirror.button(step.button, step.event) : mirror.key(step.key);
    const bool reached = step.button >= 0
                             ? remoteMode.input.buttons == buttons + 1 && remoteMode.input.lastButton == step.button &&
                                   remoteMode.input.lastEvent == step.event
                             : remoteMode.input.keys == keys + 1 && remoteMode.input.lastKey == step.key;
    const bool vesselKept = text::equal(host.nameOf(remote.GetVessel()), "Cygnus 2") && remoteMode.mode() == 2;
    const bool repaint = step.button < 0 || mirror.displayInvalidations == before + 1;
    report.check(result == step.answer && reached && vesselKept && repaint,
                 Line(step.what).text(": reaches the remote unchanged, its answer ").text(result ? "true" : "false"));
  }

  mirror.button(3, 0x01);
  report.equal(HostAccess::pressedButton(remote), 3, "button 3 held down: the remote display tracks it");
  const int held = remoteMode.input.held;
  host.frame();
  host.frame();
  report.equal(remoteMode.input.held - held, 2, "two frames: two \"still pressed\" events to the remote mode");
  mirror.button(3, 0x04);
  host.frame();
  report.check(HostAccess::pressedButton(remote) == -1 && remoteMode.input.held - held == 2,
               "button 3 released: no more");

  expectMirrorPicture(mirror, RemoteView{RemoteView::Builtin, 2, 2}, "Cygnus 2", "committed: Cygnus 2, mode 2");
  report.check(mirror.key(0x01) && remote.GetDisplaySurface() == nullptr, "Escape switches the remote display off");
  report.check(mirror.label(0) == nullptr, "no labels while it is off");
  expectMirrorPicture(mirror, RemoteView{RemoteView::Off, 0, 0}, "Cygnus 2", "remote off: only the name");
  report.check(mirror.key(0x01) && remoteMode.mode() == 2, "Escape again: back on in mode 2");
  expectMirrorPicture(mirror, RemoteView{RemoteView::Builtin, 2, 2}, "Cygnus 2", "back on: Cygnus 2, mode 2");
  return true;
}
