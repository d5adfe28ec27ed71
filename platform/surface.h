// A drawing surface: 32-bit pixels with one device
// context that stays selected for the surface's life. On Windows it is a DIB
// section in a memory DC drawn on by the real GDI; elsewhere our own Win32
// layer draws on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/win32.h"
#include "platform/platform_api.h"

namespace platform {

// Pixels are 0x00RRGGBB, rows top-down, no padding.
using Pixel = std::uint32_t;

constexpr Pixel pixelFromColour(COLORREF colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

class PLATFORM_API Surface {
 public:
  // A surface of at least 1 x 1 pixels, cleared to black.
  Surface(int width, int height);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int width() const;
  int height() const;

  // The surface's own device context. Its text colour, background colour and
  // background mode persist until resetDcState().
  HDC dc() const;
  // Default context state: white text, black background, transparent mode,
  // the default font.
  void resetDcState();

  // Reading pixels first finishes any drawing still queued for the surface.
  Pixel pixel(int x, int y) const;
  const Pixel* pixels() const;

  void fill(Pixel colour);
  // Clipped to the surface; right and bottom are exclusive.
  void fillRect(int left, int top, int right, int bottom, Pixel colour);

  // Copies another surface's pixels (same size clipped) - a plain memory copy,
  // no device context involved.
  void copyFrom(const Surface& other);

 private:
  // The pixels, once any drawing still queued for the surface is done; the
  // one platform-specific access that the pixel operations build on.
  Pixel* bits() const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Writes the surface as an RGB PNG file; false with a message on failure.
PLATFORM_API bool writePng(const Surface& surface, const std::string& path, std::string* error = nullptr);

// Writes a buffer of 0x00RRGGBB pixels as an RGB PNG file.
PLATFORM_API bool writePng(const Pixel* pixels, int width, int height, const std::string& path,
                           std::string* error = nullptr);

}  // namespace platform
