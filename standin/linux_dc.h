// The device context of our own Win32 drawing layer, shared by the Linux
// surface (which owns the pixels and the context) and the drawing functions.
#pragma once

#include "host/win32.h"
#include "standin/surface.h"

// A device context draws straight into the pixels of the surface it belongs
// to; it has no objects of its own to select, only the text state.
struct HDC__ {
  standin::Pixel* pixels = nullptr;  // width * height, rows top-down
  int width = 0;
  int height = 0;
  COLORREF textColour = RGB(255, 255, 255);
  COLORREF backgroundColour = RGB(0, 0, 0);
  int backgroundMode = TRANSPARENT;
};

namespace standin {

// The drawing functions only act on contexts that a live surface announced,
// so a stale or foreign handle is refused rather than written through.
void registerDc(HDC__* dc);
void unregisterDc(HDC__* dc);

}  // namespace standin
