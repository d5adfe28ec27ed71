// The host reads and writes the base classes' members at fixed offsets. The
// offsets of the data members after the dispatch pointer are the same in the
// host's compiler and ours for the same pointer size, so they are checked in
// every build.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "host/mfd.h"
#include "host/module.h"

// offsetof on classes with virtual functions is what is meant here: the host
// relies on exactly these offsets.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#endif

struct HostLayout {
  static constexpr bool pointers32 = sizeof(void*) == 4;
  static constexpr size_t p = sizeof(void*);

  static_assert(sizeof(void*) == 4 || sizeof(void*) == 8, "a 32-bit or a 64-bit host");

  static_assert(sizeof(oapi::Module) == (pointers32 ? 12 : 24), "oapi::Module size");
  static_assert(offsetof(oapi::Module, version) == p, "oapi::Module version");
  static_assert(offsetof(oapi::Module, moduleHandle) == 2 * p, "oapi::Module module handle");

  static_assert(sizeof(MFD) == (pointers32 ? 28 : 40), "MFD size");
  static_assert(offsetof(MFD, width) == p, "MFD width");
  static_assert(offsetof(MFD, height) == p + 4, "MFD height");
  static_assert(offsetof(MFD, charWidth) == p + 8, "MFD character width");
  static_assert(offsetof(MFD, charHeight) == p + 12, "MFD character height");
  static_assert(offsetof(MFD, ownerVessel) == p + 16, "MFD vessel");
  static_assert(offsetof(MFD, hostInstrument) == 2 * p + 16, "MFD instrument");

  static_assert(sizeof(ExternMFD) == (pointers32 ? 44 : 56), "ExternMFD size");
  static_assert(offsetof(ExternMFD, vessel) == p, "ExternMFD vessel");
  static_assert(offsetof(ExternMFD, width) == 2 * p, "ExternMFD width");
  static_assert(offsetof(ExternMFD, height) == 2 * p + 4, "ExternMFD height");
  static_assert(offsetof(ExternMFD, previousMode) == 2 * p + 8, "ExternMFD previous mode");
  static_assert(offsetof(ExternMFD, leftButtons) == 2 * p + 12, "ExternMFD left buttons");
  static_assert(offsetof(ExternMFD, rightButtons) == 2 * p + 16, "ExternMFD right buttons");
  static_assert(offsetof(ExternMFD, buttonTop) == 2 * p + 20, "ExternMFD button top");
  static_assert(offsetof(ExternMFD, buttonSpacing) == 2 * p + 24, "ExternMFD button spacing");
  static_assert(offsetof(ExternMFD, pressedButton) == 2 * p + 28, "ExternMFD pressed button");
  static_assert(offsetof(ExternMFD, hostInstrument) == 2 * p + 32, "ExternMFD instrument");

  static_assert(sizeof(MFDMODESPECEX) == 4 * p, "MFDMODESPECEX");
  static_assert(offsetof(MFDMODESPECEX, modeKey) == p, "MFDMODESPECEX key");
  static_assert(offsetof(MFDMODESPECEX, context) == 2 * p, "MFDMODESPECEX context");
  static_assert(offsetof(MFDMODESPECEX, messageProc) == 3 * p, "MFDMODESPECEX procedure");
  static_assert(sizeof(ButtonMenuEntry) == 2 * p + 1, "menu row");
  static_assert(offsetof(ButtonMenuEntry, shortcut) == 2 * p, "menu row shortcut");
  // Each class's members fill it from offset p to its end, which leaves the
  // first p bytes to the dispatch pointer; the conformance host checks at
  // run time that it is there.
};

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
