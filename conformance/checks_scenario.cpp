// The mirror's lines in a saved scenario, and loading them back from a file
// in which another MFD's block follows: the host's line reader goes on past
// END_MFD, so the mirror must stop there itself.
#include "expectations.h"
#include "report.h"
#include "scenario.h"
#include "session.h"
#include "text.h"

namespace {

// Reads MFD blocks as the host does: the header lines, the mode opened by
// name, then the display reads its own lines. Records the line the host
// reads first after each display is done.
struct BlockLoader {
  Session& session;
  char nextAfterLeft[64] = {};
  bool leftOpened = false;
  bool rightOpened = false;

  void load(ScenarioReader& reader) {
    char* line = nullptr;
    Instrument* target = nullptr;
    bool justRead = false;
    while (reader.next(line)) {
      if (justRead && target == session.left) text::copy(nextAfterLeft, sizeof nextAfterLeft, line);
      justRead = false;
      if (text::startsWithNoCase(line, "BEGIN_MFD ")) {
        target = text::equalNoCase(line + 10, "Left") ? session.left : session.right;
      } else if (target && text::startsWithNoCase(line, "MODE ")) {
        const ModeRecord* mode = host.modeByName(line + 5);
        // A display opened from a scenario reads its lines; no RecallStatus.
        if (!mode || !target->open(mode->id, host.focus(), Instrument::From::Scenario)) continue;
        (target == session.left ? leftOpened : rightOpened) = true;
        target->loadState(&reader);
        justRead = true;
      }
    }
  }
};

const char kTwoBlocks[] =
    "BEGIN_MFD Left\n"
    "  TYPE User\n"
    "  MODE ProxaMFD\n"
    "  ; the mirror's own lines\n"
    "  vessel Cygnus 2   ; lower-case keyword\n"
    "  VESSEL Earth\n"
    "  VESSEL Nowhere\n"
    "\tMODE 3\t\n"
    "END_MFD\n"
    "BEGIN_MFD Right\n"
    "  TYPE User\n"
    "  MODE ProxaMFD\n"
    "  VESSEL Kestrel\n"
    "  MODE 5\n"
    "END_MFD\n"
    "END\n"
    "BEGIN_SHIPS\n";

bool savedLines(Instrument& mirror, const char* vessel, const char* mode, const char* what) {
  ScenarioWriter* file = new ScenarioWriter;
  ScenarioWriter& writer = *file;
  mirror.saveState(file);
  char expectedVessel[80];
  char expectedMode[24];
  text::copy(expectedVessel, sizeof expectedVessel, Line("VESSEL ").text(vessel).str());
  text::copy(expectedMode, sizeof expectedMode, Line("MODE ").text(mode).str());
  const bool ok =
      writer.count() == 2 && text::equal(writer.line(0), expectedVessel) && text::equal(writer.line(1), expectedMode);
  Line line(what);
  line.text(": ").number(writer.count()).text(" line(s)");
  for (int i = 0; i < writer.count(); ++i) line.text(i == 0 ? " " : " / ").quoted(writer.line(i));
  delete file;
  return report.check(ok, line);
}

bool remoteShows(ExternMFD* remote, const char* vessel, int mode) {
  return remote && text::equal(host.nameOf(remote->GetVessel()), vessel) &&
         HostAccess::instrument(*remote)->mode() == mode;
}

}  // namespace

bool checkScenario(Session& s) {
  report.section("saved lines");
  Instrument& left = *s.left;
  Instrument& right = *s.right;
  savedLines(left, "Cygnus 2", "2", "the committed mirror saves");

  const int destroyed = host.counters.externDestroyed;
  left.close();
  report.equal(host.registeredCount(), 0, "closed: external displays still registered");
  report.equal(host.counters.externDestroyed - destroyed, 1, "closed: the host deleted the remote display once");
  report.equal(host.counters.unregisterMisses, 0, "withdrawals of displays the host did not have");

  // The saved lines into a fresh mirror.
  {
    const char text[] = "BEGIN_MFD Left\nTYPE User\nMODE ProxaMFD\nVESSEL Cygnus 2\nMODE 2\nEND_MFD\nEND\n";
    ScenarioReader reader(text);
    BlockLoader loader{s};
    loader.load(reader);
    ExternMFD* remote = remoteOf(left);
    report.check(loader.leftOpened && remoteShows(remote, "Cygnus 2", 2),
                 "loaded back: the remote display on Cygnus 2, mode 2");
    report.check(left.label(0) && text::equal(left.label(0), kBrowsingLabels[0]),
                 "loaded back: browsing, not committed");
    left.close();
  }

  report.section("loading two MFD blocks");
  ScenarioReader reader(kTwoBlocks);
  BlockLoader loader{s};
  loader.load(reader);
  ExternMFD* leftRemote = remoteOf(left);
  ExternMFD* rightRemote = remoteOf(right);
  report.check(loader.leftOpened && loader.rightOpened, "both MFDs open ProxaMFD");
  report.equalText(loader.nextAfterLeft, "BEGIN_MFD Right", "the host's next line after the left display read its own");
  report.check(remoteShows(leftRemote, "Cygnus 2", 3),
               "left: Cygnus 2 in mode 3 (lower-case keyword taken, planet and unknown name left)");
  report.check(remoteShows(rightRemote, "Kestrel", 5), "right: Kestrel in mode 5, from its own block");
  expectMirrorPicture(left, RemoteView{RemoteView::Builtin, 3, 2}, "Cygnus 2", "left picture: Cygnus 2, mode 3");

  // The position in the vessel list comes back with the name.
  left.button(1, 0x01);
  right.button(0, 0x01);
  report.check(remoteShows(leftRemote, "Borealis", 3), "left SH-: from Cygnus 2 to Borealis");
  report.check(remoteShows(rightRemote, "Borealis", 5), "right SH+: from Kestrel to Borealis");
  savedLines(left, "Borealis", "3", "left then saves");
  left.close();
  right.close();
  report.equal(host.registeredCount(), 0, "both closed: external displays still registered");
  report.equal(host.counters.scenarioMisuse, 0, "lines written to a reader or read from a writer");
  return true;
}
