// The cockpit around the mirror: the host's own buttons (PWR, SEL, MNU) and
// keys (Shift+Esc, F1, F2, the grave key) never reach the mode, and PWR and
// Shift+Esc close it cleanly; the view and panel switches, a change of focus
// and PWR off and on make every cockpit MFD's display object again, and the
// new mirror starts over while the old one leaves nothing registered.
#include "expectations.h"
#include "report.h"
#include "session.h"
#include "text.h"

namespace {

// The button stays down for two frames and one more frame runs after letting go, so that clicks
// sent in a row reach the host as separate presses and not as one long hold.
void glassClick(Cockpit& cockpit, int mfd, int button) {
  cockpit.press(mfd, button, Cockpit::Mouse::Left);
  cockpit.frames(2);
  cockpit.letGo();
  cockpit.frame();
}

// The mirror on MFD 1 steps to Borealis and mode 2 and commits.
void browseAndCommit(Cockpit& cockpit, int mfd) {
  // Buttons 0, 2 and 4 are SH+, MD+ and GO only while the mirror browses. From a fresh mirror they
  // take it from Kestrel to Borealis, from mode 1 to 2, and commit. On a mirror already committed
  // the same clicks would go to the remote mode, so callers start from a mirror that has started
  // over.
  glassClick(cockpit, mfd, 0);
  glassClick(cockpit, mfd, 2);
  glassClick(cockpit, mfd, 4);
}

// A null label counts as a mismatch, so a closed or switched-off display fails here without
// reaching the comparison.
bool labelIs(Instrument& mfd, int button, const char* text) {
  const char* label = mfd.label(button);
  return label && text::equal(label, text);
}

// A button of 0 or more is clicked and the key ignored; -1 sends the key. Inputs that toggle a
// page are given twice, so that the page is down again when the mirror is checked.
struct HostInput {
  const char* what;
  int button;  // -1: a key with the MFD's Shift down
  DWORD key;
  int times;
};

// Each leaves the committed mirror as it was.
const HostInput kKept[] = {
    {"SEL (button 13), twice: the mode page up and down", Cockpit::kSelect, 0, 2},
    {"MNU (button 14), twice: the menu up and down", Cockpit::kMenu, 0, 2},
    {"F1, twice", -1, Cockpit::kF1, 2},
    {"the grave key, twice", -1, Cockpit::kGrave, 2},
    {"F2: no second page for five menu rows", -1, Cockpit::kF2, 1},
};

// Each closes the mirror; PWR opens it again.
const HostInput kClosing[] = {
    {"PWR (button 12)", Cockpit::kPower, 0, 1},
    {"Shift+Esc", -1, Cockpit::kEscape, 1},
};

// A click runs its own three frames, while a key needs the one frame added here before its effect
// is looked at.
void send(Cockpit& cockpit, int mfd, const HostInput& input) {
  for (int i = 0; i < input.times; ++i) {
    if (input.button >= 0) {
      glassClick(cockpit, mfd, input.button);
    } else {
      cockpit.shiftKey(mfd, input.key);
      cockpit.frame();
    }
  }
}

// The events are plain function pointers, so the lambdas in the table must not capture anything.
struct Recreation {
  const char* what;
  void (*event)(Cockpit& cockpit);
  const char* focus;  // afterwards
};

// The first pass switches every MFD off and the second switches them on again, so all are off
// together before any mirror is made anew.
void powerCycle(Cockpit& cockpit) {
  for (int i = 0; i < 2; ++i) {
    for (int mfd = 0; mfd < Cockpit::kMfds; ++mfd) glassClick(cockpit, mfd, Cockpit::kPower);
  }
}

// The rows depend on their order: the third moves the focus to Cygnus 2 and the fourth brings it
// back, which the last row then expects.
const Recreation kRecreations[] = {
    {"the cockpit view switch (F8)", [](Cockpit& c) { c.switchView(); }, "Borealis"},
    {"a switch to another panel", [](Cockpit& c) { c.switchPanel(); }, "Borealis"},
    {"the focus to Cygnus 2", [](Cockpit& c) { c.changeFocus(host.objectByName("Cygnus 2")); }, "Cygnus 2"},
    {"the focus back to Borealis", [](Cockpit& c) { c.changeFocus(host.objectByName("Borealis")); }, "Borealis"},
    {"PWR off and on, on both MFDs", powerCycle, "Borealis"},
};

// What a fresh mirror shows: the first vessel, mode 1, browsing.
bool startsOver(Instrument& mfd, Line& why) {
  ExternMFD* remote = remoteOf(mfd);
  if (!mfd.display() || !remote) {
    why.text("; no mirror with a remote display on MFD ").number(mfd.displayNumber());
    return false;
  }
  const char* vessel = host.nameOf(remote->GetVessel());
  const bool ok =
      vessel && text::equal(vessel, "Kestrel") && modeOf(*remote).mode() == 1 && labelIs(mfd, 0, kBrowsingLabels[0]);
  if (!ok) {
    why.text("; MFD ").number(mfd.displayNumber()).text(" shows ").quoted(vessel).text(" mode ");
    why.number(modeOf(*remote).mode()).text(", label ").quoted(mfd.label(0));
  }
  const bool vesselOk = HostAccess::vessel(*mfd.display()) == host.vesselInterface(host.focus());
  if (!vesselOk) why.text("; MFD ").number(mfd.displayNumber()).text("'s base vessel is not the focus");
  return ok && vesselOk;
}

}  // namespace

bool checkCockpit(Session& s) {
  report.section("the host's buttons and keys");
  Cockpit& cockpit = s.cockpit;
  Instrument& mfd = cockpit.mfd(0);
  ExternMFD* remote = openMirror(s, mfd);
  if (!report.check(remote != nullptr, "ProxaMFD opens on the left MFD")) return false;
  browseAndCommit(cockpit, 0);
  report.check(labelIs(mfd, 0, "B0"), "committed to Borealis, mode 2, by glass cockpit clicks");
  for (const HostInput& input : kKept) {
    const int buttons = mfd.input.buttons;
    const int keys = mfd.input.keys;
    const int remoteInputs = modeOf(*remote).input.logged;
    MFD* display = mfd.display();
    send(cockpit, 0, input);
    const bool ok = mfd.input.buttons == buttons && mfd.input.keys == keys &&
                    modeOf(*remote).input.logged == remoteInputs && mfd.display() == display &&
                    remoteOf(mfd) == remote && !cockpit.pageShown(0) && labelIs(mfd, 0, "B0");
    report.check(ok, Line(input.what).text(": the mirror hears nothing of it and stays committed"));
  }
  {
    // Picking the mode already shown does nothing: the same mirror goes on,
    // still passing through.
    const HostCounters before = host.counters;
    MFD* display = mfd.display();
    glassClick(cockpit, 0, Cockpit::kSelect);
    const ModeRecord* own = host.mode(s.proxaMode);
    if (own) cockpit.shiftKey(0, own->key);
    cockpit.frame();
    const bool kept = own && mfd.display() == display && remoteOf(mfd) == remote && !cockpit.pageShown(0) &&
                      host.counters.mfdConstructed == before.mfdConstructed && labelIs(mfd, 0, "B0");
    report.check(kept, "SEL, then ProxaMFD's key again: the same mirror goes on, committed");
  }
  for (const HostInput& input : kClosing) {
    const HostCounters before = host.counters;
    const int buttons = mfd.input.buttons;
    const int keys = mfd.input.keys;
    send(cockpit, 0, input);
    const HostCounters& after = host.counters;
    const bool closed =
        mfd.display() == nullptr && host.registeredCount() == 0 && after.mfdDestroyed - before.mfdDestroyed == 1 &&
        after.storeStatusBase - before.storeStatusBase == 1 && after.externDestroyed - before.externDestroyed == 1 &&
        after.unregisterHits - before.unregisterHits == 1 && after.unregisterMisses == 0 && after.dcOutstanding == 0 &&
        mfd.input.buttons == buttons && mfd.input.keys == keys;
    report.check(closed, Line(input.what).text(": the mirror closes, its remote display withdrawn, nothing kept"));
    glassClick(cockpit, 0, Cockpit::kPower);
    Line why;
    const bool fresh = startsOver(mfd, why);
    report.check(fresh && host.registeredCount() == 1, Line("PWR opens it again, starting over").text(why.str()));
    browseAndCommit(cockpit, 0);
  }
  mfd.close();

  report.section("display objects made again");
  Instrument& right = cockpit.mfd(1);
  openMirror(s, right);
  openMirror(s, mfd);
  for (const Recreation& row : kRecreations) {
    browseAndCommit(cockpit, 0);
    browseAndCommit(cockpit, 1);
    const HostCounters before = host.counters;
    row.event(cockpit);
    cockpit.frame();
    const HostCounters& after = host.counters;
    Line why;
    const bool leftFresh = startsOver(mfd, why);
    const bool rightFresh = startsOver(right, why);
    const bool fresh = leftFresh && rightFresh;
    const int made = after.mfdConstructed - before.mfdConstructed;
    const int gone = after.mfdDestroyed - before.mfdDestroyed;
    const int withdrawn = after.unregisterHits - before.unregisterHits;
    const int remotesGone = after.externDestroyed - before.externDestroyed;
    const int alive = after.externConstructed - after.externDestroyed;
    if (made != 2 || gone != 2) why.text("; mirrors made ").number(made).text(", destroyed ").number(gone);
    if (withdrawn != 2 || remotesGone != 2 || after.unregisterMisses != 0) {
      why.text("; remote displays withdrawn ").number(withdrawn).text(", deleted ").number(remotesGone);
    }
    if (host.registeredCount() != 2 || alive != 2) {
      why.text("; registered ").number(host.registeredCount()).text(", alive ").number(alive);
    }
    if (after.dcOutstanding != 0) why.text("; DCs out ").number(after.dcOutstanding);
    const bool focusOk = text::equal(host.nameOf(host.focus()), row.focus);
    const bool ok = fresh && made == 2 && gone == 2 && withdrawn == 2 && remotesGone == 2 &&
                    after.unregisterMisses == 0 && host.registeredCount() == 2 && alive == 2 &&
                    after.dcOutstanding == 0 && focusOk;
    report.check(ok, Line(row.what).text(": both mirrors start over, the old ones leave nothing").text(why.str()));
  }
  expectMirrorPicture(mfd, RemoteView{RemoteView::Builtin, 1, 0}, "Kestrel", "left after them all: Kestrel, mode 1");
  mfd.close();
  right.close();
  report.equal(host.registeredCount(), 0, "both closed: external displays still registered");
  return true;
}
