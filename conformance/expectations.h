// The pictures the host expects of a mirror, drawn by the host itself.
#pragma once

#include "instrument.h"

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
