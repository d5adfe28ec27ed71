// Surface on Windows: a top-down 32-bit DIB section selected into a memory
// DC, so the real GDI draws on it and its pixels can be read in place.
#include <algorithm>
#include <cstddef>
#include <new>

#include "platform/surface.h"

namespace platform {

struct Surface::Impl {
  int width = 1;
  int height = 1;
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previousBitmap = nullptr;
  Pixel* bits = nullptr;  // BGRX bytes in memory, which read as 0x00RRGGBB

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
  SelectObject(impl_->dc, GetStockObject(SYSTEM_FONT));
}

Pixel* Surface::bits() const {
  // GDI may still be drawing into the DIB: finish that before the bits are
  // read or written directly.
  GdiFlush();
  return impl_->bits;
}

}  // namespace platform
