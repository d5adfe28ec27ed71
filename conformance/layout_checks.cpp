// The sizes and offsets of the interface's classes and records, as the host
// lays them out; a module's own declarations must give the same.
#include <stddef.h>

#include "orbiter_api.h"

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winvalid-offsetof"

// Both display classes name this struct as a friend, which is what lets offsetof reach their
// protected and private fields; the same assertions at namespace scope would not compile. It has
// only constants and compile-time assertions, so a wrong layout stops the build.
struct HostLayoutChecks {
  // One pointer's size, 4 or 8, lets a single expression cover both builds. It must stay above the
  // assertions that use it.
  static constexpr size_t p = sizeof(void*);
  static constexpr bool x86 = p == 4;

  // Dispatch pointer, version, instance: 4 + 4 + 4 = 12 bytes in 32-bit code. In 64-bit code four
  // bytes of padding follow the version, so 8 + 4 + 4 + 8 = 24.
  static_assert(sizeof(oapi::Module) == (x86 ? 12 : 24), "oapi::Module");
  static_assert(offsetof(oapi::Module, version) == p, "oapi::Module version");
  static_assert(offsetof(oapi::Module, instance) == 2 * p, "oapi::Module instance");

  // The dispatch pointer, four DWORDs and two pointers: 4 + 16 + 8 = 28, or 8 + 16 + 16 = 40.
  static_assert(sizeof(MFD) == (x86 ? 28 : 40), "MFD");
  static_assert(offsetof(MFD, width) == p, "MFD width");
  static_assert(offsetof(MFD, height) == p + 4, "MFD height");
  static_assert(offsetof(MFD, charWidth) == p + 8, "MFD character width");
  static_assert(offsetof(MFD, charHeight) == p + 12, "MFD character height");
  static_assert(offsetof(MFD, vessel) == p + 16, "MFD vessel");
  static_assert(offsetof(MFD, instrument) == (x86 ? 24 : 32), "MFD instrument");

  // Two pointers, eight ints and the instrument pointer: 8 + 32 + 4 = 44, or 16 + 32 + 8 = 56.
  static_assert(sizeof(ExternMFD) == (x86 ? 44 : 56), "ExternMFD");
  static_assert(offsetof(ExternMFD, hVessel) == p, "ExternMFD vessel");
  static_assert(offsetof(ExternMFD, width) == 2 * p, "ExternMFD width");
  static_assert(offsetof(ExternMFD, height) == 2 * p + 4, "ExternMFD height");
  static_assert(offsetof(ExternMFD, previousMode) == 2 * p + 8, "ExternMFD previous mode");
  static_assert(offsetof(ExternMFD, leftButtons) == 2 * p + 12, "ExternMFD left buttons");
  static_assert(offsetof(ExternMFD, rightButtons) == 2 * p + 16, "ExternMFD right buttons");
  static_assert(offsetof(ExternMFD, buttonTop) == 2 * p + 20, "ExternMFD button top");
  static_assert(offsetof(ExternMFD, buttonSpacing) == 2 * p + 24, "ExternMFD button spacing");
  static_assert(offsetof(ExternMFD, pressedButton) == 2 * p + 28, "ExternMFD pressed button");
  static_assert(offsetof(ExternMFD, instrument) == (x86 ? 40 : 48), "ExternMFD instrument");

  static_assert(sizeof(MFDSPEC) == 32, "MFDSPEC");
  // The key takes four bytes, but in 64-bit code padding brings it to eight so that the context is
  // aligned.
  static_assert(sizeof(MFDMODESPECEX) == (x86 ? 16 : 32), "MFDMODESPECEX");
  static_assert(offsetof(MFDMODESPECEX, key) == p, "MFDMODESPECEX key");
  static_assert(offsetof(MFDMODESPECEX, context) == 2 * p, "MFDMODESPECEX context");
  static_assert(offsetof(MFDMODESPECEX, messageProc) == 3 * p, "MFDMODESPECEX procedure");
  // Packing drops the tail padding: two pointers and one character make 9 or 17 bytes, where
  // natural alignment would give 12 or 24.
  static_assert(sizeof(MenuRow) == (x86 ? 9 : 17), "menu row");
  static_assert(offsetof(MenuRow, shortcut) == 2 * p, "menu row shortcut");
};

#pragma clang diagnostic pop
