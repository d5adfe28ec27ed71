// The pictures the host expects of a mirror, drawn by the host itself.
#pragma once

#include "instrument.h"
#include "report.h"

// What a browsing mirror shows: its five buttons' labels, and its menu's
// rows with their shortcut keys.
extern const char* const kBrowsingLabels[5];
extern const char* const kBrowsingMenu[5];
extern const char kBrowsingShortcuts[5];

// What the mirror's remote display shows.
struct RemoteView {
  enum Kind { Builtin, Probe, Off };
  Kind kind;
  int mode;
  int vesselIndex;
};

// Runs a frame, repaints the mirror and compares its surface pixel for pixel
// with the host's own drawing: the surface cleared, the remote picture, and
// the name drawn over it with DrawTextA(DT_RIGHT | DT_BOTTOM |
// DT_SINGLELINE) in the same DC state. A null name: none is drawn.
bool expectMirrorPicture(Instrument& mirror, RemoteView remote, const char* name, const char* what);

// What reached the mode since it opened, in order: "3:11" for button 3 with
// event 0x11, "key 1F" for a key, separated by blanks.
void describeInput(const Instrument& mode, Line& line);
// Checks that what reached the mode is as expected ("" for nothing).
bool expectInput(const Instrument& mode, const char* expected, const char* what);
