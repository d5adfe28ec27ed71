// The device context of our own Win32 drawing layer, shared by the Linux
// surface (which owns the pixels and takes a context for them) and the
// drawing functions.
#pragma once

#include <atomic>

#include "host/win32.h"
#include "platform/surface.h"

// A device context draws straight into the pixels of the surface it belongs
// to; it has no objects of its own to select, only the text state.
struct HDC__ {
  platform::Pixel* pixels = nullptr;  // width * height, rows top-down
  int width = 0;
  int height = 0;
  COLORREF textColour = RGB(255, 255, 255);
  COLORREF backgroundColour = RGB(0, 0, 0);
  int backgroundMode = TRANSPARENT;
  // False once its surface is gone: the drawing functions refuse it.
  std::atomic<bool> live{false};
};

namespace platform {

// Contexts come from a pool and are never freed, only handed out again, so a
// stale handle still points at a context: one that is not live, which the
// drawing functions refuse without a lock or a look-up.
HDC__* takeDc(Pixel* pixels, int width, int height);
void giveBackDc(HDC__* dc);

}  // namespace platform
