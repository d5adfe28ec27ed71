// Drawing surfaces: 32-bit top-down DIB sections, each selected into a
// memory DC of its own, and the pictures the host draws on them.
#pragma once

#include <stdint.h>

#include "system_api.h"

class Surface {
 public:
  Surface(int width, int height);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // 0x00RRGGBB, row by row from the top; GDI's pending drawing is flushed.
  uint32_t* pixels();
  const uint32_t* pixels() const;

  void fill(uint32_t colour);
  // The state the host gives an MFD's DC before a repaint: its text colour,
  // a transparent background, the DC's default font.
  void prepareForText();
  // Pixels that differ from other's (of the same size); the first one's
  // position goes to x and y.
  int differences(const Surface& other, int& x, int& y) const;

  static int alive() { return alive_; }

 private:
  int width_;
  int height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  uint32_t* bits_ = nullptr;
  static int alive_;
};

// What the host renders for a built-in mode: a pattern of its own for each
// mode and vessel, so that a wrong mode or vessel shows in every row.
void drawBuiltinPicture(Surface& surface, int mode, int vesselIndex);

// The picture of the host's own probe mode, drawn with GDI.
void drawProbePicture(HDC dc, int width, int height);

// The colour the host clears an MFD's surface to before it repaints.
constexpr uint32_t kClearColour = 0x00203040;
// The text colour of an MFD's DC.
constexpr COLORREF kTextColour = win32::rgb(0x40, 0xFF, 0x60);
