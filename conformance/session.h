// What the groups of checks share: the loaded module, its modes, and the
// cockpit's two MFDs.
#pragma once

#include "cockpit.h"
#include "host.h"
#include "instrument.h"
#include "module_image.h"

struct Session {
  const char* dllPath = nullptr;
  HMODULE module = nullptr;
  ModuleImage image;
  int proxaMode = 0;  // the number the host gave the module's mode
  int probeMode = 0;  // the host's own registered mode
  // The cockpit's MFDs, both on the focus vessel: the left one wide, the
  // right one square.
  Instrument* left = nullptr;
  Instrument* right = nullptr;
  ExternMFD* leftRemote = nullptr;  // the left mirror's remote display
  // The pilot's side of the host, with the left MFD as 0, the right as 1.
  Cockpit cockpit;
};

// Opens ProxaMFD on the MFD and returns the external display that the
// mirror registered while it opened, or null.
ExternMFD* openMirror(Session& session, Instrument& mfd);
// The registered display of the mirror's size (the two MFDs differ), or null.
ExternMFD* remoteOf(Instrument& mirror);
// The mode of a registered display.
inline Instrument& modeOf(ExternMFD& display) { return *HostAccess::instrument(display); }

// The host's own registered mode: a display of a host-defined class that
// draws the probe picture.
LRESULT probeModeMessage(UINT message, UINT display, WPARAM wparam, LPARAM lparam);

// The groups of checks, in the order they run; each returns whether the
// run can go on.
bool checkLoading(Session& session);
bool checkModuleObject(Session& session);
bool checkOpening(Session& session);
bool checkControls(Session& session);
bool checkScenario(Session& session);
bool checkClicks(Session& session);
bool checkCockpit(Session& session);
bool checkHostModes(Session& session);
bool checkVesselList(Session& session);
bool checkCycles(Session& session);
bool checkTiming(Session& session);
bool checkTeardown(Session& session);
bool checkUnloading(Session& session);
// Unloads the module and loads it again, as the Launchpad does between
// sessions.
bool checkLaunchpad(Session& session);
// Loads the module once more and leaves it loaded when the process ends.
bool loadForProcessEnd(Session& session);
// On 32-bit: the remote display's id with the heap above 2 GiB.
bool checkDisplayIds(Session& session);
// The mirror on the host's redraw timers.
bool checkRedraws(Session& session);

// The module's start-up routine, in a library of its own.
void checkRuntimeProbe(const char* path);
