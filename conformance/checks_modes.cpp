// Modes the host refuses, or makes with nothing behind them. A mirror opened
// while mode 1 is disabled has a remote display that stays off, with no
// surface: it shows only the name and never asks for the DC of a null
// surface. The generic type 64 is accepted by SetMode but has no mode object
// that the host could ask for a label, a button or a key: the mode steps pass
// over it and a scenario's "MODE 64" is ignored like a refused mode.
#include "expectations.h"
#include "report.h"
#include "scenario.h"
#include "session.h"
#include "text.h"

namespace {

struct ModeStep {
  const char* what;
  int button;
  int mode;  // the remote display's afterwards
};

// From mode 63.
const ModeStep kSteps[] = {
    {"MD+ from 63 passes over 64", 2, 65},
    {"MD+ from 65, the last: the host refuses 66", 2, 65},
    {"MD- from 65 passes over 64", 3, 63},
};

struct ModeLine {
  const char* what;
  const char* lines;
  int mode;
};

const ModeLine kLines[] = {
    {"MODE 64", "VESSEL Borealis\nMODE 64\nEND_MFD\nEND\n", 1},
    {"MODE 3, then MODE 64", "VESSEL Borealis\nMODE 3\nMODE 64\nEND_MFD\nEND\n", 3},
    {"MODE 65", "VESSEL Borealis\nMODE 65\nEND_MFD\nEND\n", 65},
};

}  // namespace

bool checkHostModes(Session& s) {
  report.section("a remote display with no surface");
  Instrument& mfd = s.cockpit.mfd(0);
  const int nullDCs = host.counters.dcForNull;
  host.disableMode(1);
  ExternMFD* remote = openMirror(s, mfd);
  report.check(remote && remote->GetDisplaySurface() == nullptr,
               "mode 1 disabled: the host refuses SetMode(1), the remote display stays off");
  expectMirrorPicture(mfd, RemoteView{RemoteView::Off, 0, 0}, "Kestrel", "its picture: only the name");
  s.cockpit.frames(3);
  report.equal(host.counters.dcForNull - nullDCs, 0, "DCs asked for a null surface");
  report.equal(host.counters.dcOutstanding, 0, "DCs taken and not given back");
  mfd.close();
  host.enableAllModes();

  report.section("the generic type 64");
  // The host's own modes up to 65; its numbering passes over 64.
  char names[Host::kMaxModes][12];
  for (int i = 0; !host.mode(65) && i < Host::kMaxModes; ++i) {
    text::copy(names[i], sizeof names[i], Line("Mode ").number(i).str());
    MFDMODESPECEX spec{names[i], 0, nullptr, probeModeMessage};
    if (host.registerMode(spec) == 0) break;
  }
  if (!report.check(host.mode(63) && !host.mode(kGenericMode) && host.mode(65), "the host's modes reach 63 and 65")) {
    return false;
  }
  const int asked = host.counters.genericAsked;
  remote = openMirror(s, mfd);
  if (!report.check(remote != nullptr, "ProxaMFD opens on the left MFD")) return false;
  int presses = 0;
  for (; modeOf(*remote).mode() != 63 && presses < 80; ++presses) mfd.button(2, 0x01);
  report.check(modeOf(*remote).mode() == 63, Line("MD+ reaches mode 63 in ").number(presses).text(" presses"));
  for (const ModeStep& step : kSteps) {
    const int askedBefore = host.counters.genericAsked;
    mfd.button(step.button, 0x01);
    s.cockpit.frame();
    const int mode = modeOf(*remote).mode();
    Line line(step.what);
    line.text(": mode ").number(mode);
    if (mode != step.mode) line.text(", expected ").number(step.mode);
    report.check(mode == step.mode && host.counters.genericAsked == askedBefore, line);
  }
  expectMirrorPicture(mfd, RemoteView{RemoteView::Probe, 63, 0}, "Kestrel", "Kestrel in mode 63");
  mfd.close();

  for (const ModeLine& row : kLines) {
    const int askedBefore = host.counters.genericAsked;
    ScenarioReader reader(row.lines);
    mfd.open(s.proxaMode, host.focus(), Instrument::From::Scenario);
    remote = remoteOf(mfd);
    if (!report.check(remote != nullptr, "ProxaMFD opens from a scenario")) return false;
    mfd.loadState(&reader);
    // Committed, the mirror's labels are the remote display's: the host asks
    // for them on the next frame.
    mfd.button(4, 0x01);
    s.cockpit.frame();
    const char* vessel = host.nameOf(remote->GetVessel());
    const int mode = modeOf(*remote).mode();
    const bool ok =
        vessel && text::equal(vessel, "Borealis") && mode == row.mode && host.counters.genericAsked == askedBefore;
    Line line("scenario lines ");
    line.text(row.what).text(": remote ").quoted(vessel).text(" mode ").number(mode);
    if (mode != row.mode) line.text(", expected ").number(row.mode);
    report.check(ok, line);
    mfd.close();
  }
  report.equal(host.counters.genericAsked - asked, 0, "asks of a type-64 display, on which the real host crashes");
  report.equal(host.registeredCount(), 0, "all closed: external displays still registered");
  return true;
}
