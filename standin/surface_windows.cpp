// Surface on Windows: a top-down 32-bit DIB section selected into a memory
// DC, so the real GDI draws on it and its pixels can be read in place.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#include "standin/surface.h"

namespace standin {

// Lets GDI and plain C++ code work on the same pixels: the constructor selects a DIB section into
// a memory DC and keeps the pointer to its bits. GDI may hold drawing calls back in a batch, so
// methods that touch the bits or hand them out call GdiFlush first. This object owns both the DC
// and the bitmap until its destructor releases them.
struct Surface::Impl {
  int width = 1;
  int height = 1;
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previousBitmap = nullptr;
  Pixel* bits = nullptr;  // BGRX bytes in memory, which read as 0x00RRGGBB

  // Rows lie exactly width pixels apart, as 32-bit pixels need no padding to meet a DIB's
  // four-byte row alignment.
  Pixel* row(int y) const { return bits + static_cast<std::size_t>(y) * width; }
};

Surface::Surface(int width, int height) : impl_(std::make_unique<Impl>()) {
  impl_->width = std::max(width, 1);
  impl_->height = std::max(height, 1);

  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = impl_->width;
  info.bmiHeader.biHeight = -impl_->height;  // negative: rows top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;

  impl_->dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  impl_->bitmap = impl_->dc ? CreateDIBSection(impl_->dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  // A constructor that throws gets no destructor call, so whatever was made is released here.
  if (!impl_->bitmap || !bits) {
    if (impl_->bitmap) DeleteObject(impl_->bitmap);
    if (impl_->dc) DeleteDC(impl_->dc);
    throw std::bad_alloc();
  }
  impl_->bits = static_cast<Pixel*>(bits);
  impl_->previousBitmap = SelectObject(impl_->dc, impl_->bitmap);
  fill(0);
  resetDcState();
}

Surface::~Surface() {
  GdiFlush();
  // A bitmap cannot be deleted while a DC has it selected, so the DC's first one goes back in
  // before DeleteObject.
  SelectObject(impl_->dc, impl_->previousBitmap);
  DeleteObject(impl_->bitmap);
  DeleteDC(impl_->dc);
}

int Surface::width() const { return impl_->width; }
int Surface::height() const { return impl_->height; }

HDC Surface::dc() const { return impl_->dc; }

void Surface::resetDcState() {
  SetTextColor(impl_->dc, RGB(255, 255, 255));
  SetBkColor(impl_->dc, RGB(0, 0, 0));
  SetBkMode(impl_->dc, TRANSPARENT);
  // Also lets go of a font the caller left selected, so that its owner can delete it.
  SelectObject(impl_->dc, GetStockObject(SYSTEM_FONT));
}

Pixel Surface::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= impl_->width || y >= impl_->height) return 0;
  GdiFlush();
  // GDI leaves the fourth byte to itself; it is no part of the colour.
  return impl_->row(y)[x] & 0x00FFFFFF;
}

const Pixel* Surface::pixels() const {
  // Covers only drawing done before this call; after more GDI drawing, call pixels() again before
  // reading.
  GdiFlush();
  return impl_->bits;
}

void Surface::fill(Pixel colour) {
  // Without this, drawing still in the batch could land on top of the fill.
  GdiFlush();
  std::fill(impl_->bits, impl_->bits + static_cast<std::size_t>(impl_->width) * impl_->height, colour);
}

void Surface::fillRect(int left, int top, int right, int bottom, Pixel colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, impl_->width);
  bottom = std::min(bottom, impl_->height);
  if (left >= right || top >= bottom) return;
  GdiFlush();
  for (int y = top; y < bottom; ++y) std::fill(impl_->row(y) + left, impl_->row(y) + right, colour);
}

void Surface::copyFrom(const Surface& other) {
  if (&other == this) return;
  // The batch belongs to the calling thread, not to one surface, so a single flush covers both.
  GdiFlush();
  const int columns = std::min(impl_->width, other.impl_->width);
  const int rows = std::min(impl_->height, other.impl_->height);
  for (int y = 0; y < rows; ++y) {
    std::memcpy(impl_->row(y), other.impl_->row(y), static_cast<std::size_t>(columns) * sizeof(Pixel));
  }
}

}  // namespace standin
