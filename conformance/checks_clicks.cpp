// Whole clicks as the cockpit sends them, frame by frame: the glass
// cockpit's press with "held" (0x11, 0x22), "held" on every further frame
// and no release; a 2D panel's press, held events and release. While it
// browses the mirror acts once a press; the click on GO ends at the mirror;
// in pass-through the remote mode gets each press once, let go at once, and
// one held event a frame while the pilot holds, none from the remote
// display's own latch.
#include "expectations.h"
#include "report.h"
#include "session.h"
#include "text.h"

namespace {

enum class Click { GlassLeft, GlassRight, PanelLeft, PanelRight };

// A click held for the frames; a panel's ends with its release on the last.
void click(Cockpit& cockpit, int mfd, int button, Click kind, int frames) {
  if (kind == Click::GlassLeft || kind == Click::GlassRight) {
    cockpit.press(mfd, button, kind == Click::GlassLeft ? Cockpit::Mouse::Left : Cockpit::Mouse::Right);
    cockpit.frames(frames);
    cockpit.letGo();
    return;
  }
  const bool left = kind == Click::PanelLeft;
  for (int f = 0; f < frames; ++f) {
    const int event = f == 0 ? (left ? 0x01 : 0x02) : f == frames - 1 ? (left ? 0x04 : 0x08) : (left ? 0x10 : 0x20);
    cockpit.panelEvent(mfd, button, event);
    cockpit.frame();
  }
}

const char* const kClickNames[] = {"glass left", "glass right", "panel left", "panel right"};

struct BrowseClick {
  const char* what;
  int button;
  Click kind;
  int frames;
  const char* vessel;  // the remote display's afterwards
  int mode;
};

// One after the other, from Kestrel in mode 1.
const BrowseClick kBrowsing[] = {
    {"SH+, held 4 frames", 0, Click::GlassLeft, 4, "Borealis", 1},
    {"SH+, with its release", 0, Click::PanelLeft, 4, "Cygnus 2", 1},
    {"SH-, held 3 frames", 1, Click::GlassRight, 3, "Cygnus 2", 1},
    {"SH-, with its release", 1, Click::PanelRight, 3, "Cygnus 2", 1},
    {"SH-, held 3 frames", 1, Click::GlassLeft, 3, "Borealis", 1},
    {"MD+, held 5 frames", 2, Click::GlassLeft, 5, "Borealis", 2},
    {"MD-, with its release", 3, Click::PanelLeft, 3, "Borealis", 1},
};

struct CommitClick {
  const char* what;
  Click commit;  // the click on GO
  int commitFrames;
  int button;  // then a click on this button
  Click kind;
  int frames;
  const char* remoteSees;
};

const CommitClick kCommits[] = {
    {"GO held 3 frames, then button 0 held 3 frames", Click::GlassLeft, 3, 0, Click::GlassLeft, 3,
     "0:11 0:04 0:10 0:10"},
    {"GO with its release, then button 5 with its release", Click::PanelLeft, 3, 5, Click::PanelLeft, 4,
     "5:01 5:04 5:10 5:10"},
    {"GO held 2 frames, then button 7 right held 3 frames", Click::GlassLeft, 2, 7, Click::GlassRight, 3,
     "7:22 7:20 7:20"},
    {"GO with its release, then button 7 right with its release", Click::PanelLeft, 2, 7, Click::PanelRight, 3,
     "7:02 7:20 7:08"},
};

}  // namespace

bool checkClicks(Session& s) {
  report.section("clicks while browsing");
  Cockpit& cockpit = s.cockpit;
  Instrument& mfd = cockpit.mfd(1);
  ExternMFD* remote = openMirror(s, mfd);
  if (!report.check(remote != nullptr, "ProxaMFD opens on the right MFD")) return false;
  for (const BrowseClick& row : kBrowsing) {
    click(cockpit, 1, row.button, row.kind, row.frames);
    cockpit.frames(2);
    const char* vessel = host.nameOf(remote->GetVessel());
    const int mode = modeOf(*remote).mode();
    const bool ok = vessel && text::equal(vessel, row.vessel) && mode == row.mode;
    Line line(kClickNames[static_cast<int>(row.kind)]);
    line.text(" click on ").text(row.what).text(": remote ").quoted(vessel).text(" mode ").number(mode);
    if (!ok) line.text("; expected ").quoted(row.vessel).text(" mode ").number(row.mode);
    report.check(ok, line);
  }
  mfd.close();

  report.section("the click that commits, and the clicks after it");
  for (const CommitClick& row : kCommits) {
    remote = openMirror(s, mfd);
    if (!remote) return report.check(false, "ProxaMFD opens on the right MFD");
    Instrument& remoteMode = modeOf(*remote);
    const int repeats = host.counters.latchRepeats;
    click(cockpit, 1, 4, row.commit, row.commitFrames);
    cockpit.frames(2);
    Line afterCommit;
    describeInput(remoteMode, afterCommit);
    const bool committed = mfd.label(0) && text::equal(mfd.label(0), "A0");
    click(cockpit, 1, row.button, row.kind, row.frames);
    cockpit.frames(3);
    Line seen;
    describeInput(remoteMode, seen);
    const int latchRepeats = host.counters.latchRepeats - repeats;
    const bool ok = committed && afterCommit.str()[0] == '\0' && text::equal(seen.str(), row.remoteSees) &&
                    latchRepeats == 0 && HostAccess::pressedButton(*remote) == -1;
    Line line(row.what);
    line.text(": the remote mode sees ").quoted(seen.str());
    if (!committed) line.text("; not committed");
    if (afterCommit.str()[0] != '\0') line.text("; the click on GO reached it: ").quoted(afterCommit.str());
    if (!text::equal(seen.str(), row.remoteSees)) line.text("; expected ").quoted(row.remoteSees);
    if (latchRepeats != 0) line.text("; ").number(latchRepeats).text(" repeat(s) from the remote display's latch");
    report.check(ok, line);
    mfd.close();
  }
  report.equal(host.registeredCount(), 0, "all closed: external displays still registered");
  report.equal(host.counters.dcOutstanding, 0, "DCs taken and not given back");
  return true;
}
