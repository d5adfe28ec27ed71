/*
 * Pairs a DIB section with a memory DC, so that GDI calls and direct pixel access reach the same
 * memory. Direct access goes through pixels(), which flushes GDI's batched drawing first. One
 * picture function computes its pixels from mode and vessel, the other draws through GDI. alive_
 * goes up in the constructor and down in the destructor, so it counts the surfaces that exist.
 */
#include "surface.h"

int Surface::alive_ = 0;

// A display of no size still gets a pixel, so that nothing draws outside.
Surface::Surface(int width, int height) : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width_;
  // The negative height puts row 0 at the top, as the y * width + x indexing expects.
  info.bmiHeader.biHeight = -height_;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = win32::BI_RGB;
  dc_ = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &info, win32::DIB_RGB_COLORS, &bits, nullptr, 0);
  bits_ = static_cast<uint32_t*>(bits);
  previous_ = SelectObject(dc_, bitmap_);
  ++alive_;
}

Surface::~Surface() {
  // GDI does not delete a bitmap that is still selected into a DC, so the earlier one goes back
  // first.
  SelectObject(dc_, previous_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
  --alive_;
}

uint32_t* Surface::pixels() {
  GdiFlush();
  return bits_;
}

const uint32_t* Surface::pixels() const {
  GdiFlush();
  return bits_;
}

void Surface::fill(uint32_t colour) {
  uint32_t* p = pixels();
  for (int i = 0; i < width_ * height_; ++i) p[i] = colour;
}

void Surface::prepareForText() {
  SetTextColor(dc_, kTextColour);
  SetBkMode(dc_, win32::TRANSPARENT);
}

int Surface::differences(const Surface& other, int& x, int& y) const {
  const uint32_t* a = pixels();
  const uint32_t* b = other.pixels();
  int count = 0;
  for (int i = 0; i < width_ * height_; ++i) {
    // The top byte carries no colour and GDI drawing may change it, so it is masked out.
    if ((a[i] & 0x00FFFFFF) == (b[i] & 0x00FFFFFF)) continue;
    if (count++ == 0) {
      x = i % width_;
      y = i / width_;
    }
  }
  return count;
}

void drawBuiltinPicture(Surface& surface, int mode, int vesselIndex) {
  uint32_t* p = surface.pixels();
  const unsigned m = static_cast<unsigned>(mode);
  const unsigned v = static_cast<unsigned>(vesselIndex + 1);
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      const unsigned ux = static_cast<unsigned>(x);
      const unsigned uy = static_cast<unsigned>(y);
      // For mode 2 and vessel 0 (v = 1), the pixel at x = 10, y = 4 gets red 50 + 46 = 96, green
      // 12 + 61 = 73 and blue 14 + 14 = 28.
      const unsigned r = (ux * 5 + m * 23) & 0xFF;
      const unsigned g = (uy * 3 + v * 61) & 0xFF;
      const unsigned b = ((ux ^ uy) + m * v * 7) & 0xFF;
      p[y * surface.width() + x] = (r << 16) | (g << 8) | b;
    }
  }
}

void drawProbePicture(HDC dc, int width, int height) {
  PatBlt(dc, 0, 0, width, height, win32::BLACKNESS);
  RECT area{0, 0, width, height};
  DrawTextA(dc, "probe", -1, &area, win32::DT_CENTER | win32::DT_VCENTER | win32::DT_SINGLELINE);
}
