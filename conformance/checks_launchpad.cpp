// The Launchpad between two sessions: the pilot unticks ProxaMFD (the 2016
// line deletes the module object, then frees the library) and ticks it
// again, and picks the mode after each. The mode list lives across both.
#include "expectations.h"
#include "report.h"
#include "session.h"

namespace {

bool loadAgain(Session& s) {
  host.moduleObject = nullptr;
  host.moduleMode = nullptr;
  host.loading = true;
  s.module = LoadLibraryA(s.dllPath);
  host.loading = false;
  if (!report.check(s.module != nullptr, "LoadLibraryA loads the module again")) return false;
  s.image = ModuleImage(s.module);
  host.moduleImage = &s.image;
  return report.check(host.moduleObject != nullptr && host.moduleMode != nullptr,
                      "InitModule registers a module object and a mode again");
}

}  // namespace

bool loadForProcessEnd(Session& s) {
  report.section("the process's end with the module loaded");
  if (!loadAgain(s)) return false;
  print("  (the module's detach at the process's end follows this run's count: a call of the host there fails it)");
  return true;
}

bool checkLaunchpad(Session& s) {
  const int firstMode = s.proxaMode;
  const int opensBefore = s.left->opens;
  if (!checkUnloading(s)) return false;
  const int lastGiven = host.lastModeId();
  report.section("the Launchpad: unticked, then ticked again");
  // The next pick of the old number must reach nothing of the freed module.
  report.check(!s.left->open(firstMode, host.focus()) && s.left->opens == opensBefore,
               Line("picking mode ").number(firstMode).text(" after the unload opens nothing"));

  if (!loadAgain(s)) return false;
  const ModeRecord& mode = *host.moduleMode;
  report.equalText(mode.name, "ProxaMFD", "the mode's name");
  report.equal(mode.id, lastGiven + 1, "a new number, after every one given out before");
  report.check(host.modeByName("ProxaMFD") == &mode, "one ProxaMFD in the mode list");
  report.check(s.image.contains(reinterpret_cast<const void*>(mode.messageProc)),
               "its message procedure lies in the module as now loaded");
  s.proxaMode = mode.id;

  Instrument& mfd = *s.left;
  ExternMFD* remote = openMirror(s, mfd);
  if (!report.check(remote != nullptr && mfd.display() != nullptr, "picking the new number opens a mirror")) {
    return false;
  }
  s.leftRemote = remote;
  expectMirrorPicture(mfd, RemoteView{RemoteView::Builtin, 1, 0}, "Kestrel", "the new mirror shows Kestrel, mode 1");
  mfd.close();
  report.equal(host.registeredCount(), 0, "closing it withdraws its remote display");
  return true;
}
