// Surface on Linux: a plain pixel buffer with one device context of our own
// drawing layer pointing at it.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "standin/linux_dc.h"
#include "standin/surface.h"

namespace standin {

// Keeps the picture in ordinary memory and lends it to the drawing layer through a device context
// that holds a raw pointer to the same pixels. The constructor sizes the buffer, points the
// context at it and only then registers the context. Drawing and direct access share one buffer,
// so nothing is copied between them. The vector must not be reallocated after construction, or the
// context would point at freed memory.
struct Surface::Impl {
  int width = 1;
  int height = 1;
  std::vector<Pixel> pixels;
  HDC__ dc;
};

Surface::Surface(int width, int height) : impl_(std::make_unique<Impl>()) {
  // Sizes below 1 become 1, so 0 by -5 gives one pixel and the buffer is never empty.
  impl_->width = std::max(width, 1);
  impl_->height = std::max(height, 1);
  impl_->pixels.assign(static_cast<std::size_t>(impl_->width) * static_cast<std::size_t>(impl_->height), 0);
  impl_->dc.pixels = impl_->pixels.data();
  impl_->dc.width = impl_->width;
  impl_->dc.height = impl_->height;
  resetDcState();
  registerDc(&impl_->dc);
}

// The registered address lies inside impl_, so it is withdrawn before impl_ is destroyed.
Surface::~Surface() { unregisterDc(&impl_->dc); }

int Surface::width() const { return impl_->width; }
int Surface::height() const { return impl_->height; }

HDC Surface::dc() const { return &impl_->dc; }

void Surface::resetDcState() {
  impl_->dc.textColour = RGB(255, 255, 255);
  impl_->dc.backgroundColour = RGB(0, 0, 0);
  impl_->dc.backgroundMode = TRANSPARENT;
}

Pixel Surface::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= impl_->width || y >= impl_->height) return 0;
  return impl_->pixels[static_cast<std::size_t>(y) * impl_->width + x];
}

const Pixel* Surface::pixels() const { return impl_->pixels.data(); }

void Surface::fill(Pixel colour) { std::fill(impl_->pixels.begin(), impl_->pixels.end(), colour); }

void Surface::fillRect(int left, int top, int right, int bottom, Pixel colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, impl_->width);
  bottom = std::min(bottom, impl_->height);
  // On a surface 10 wide, left 8 and right 14 are clipped to 8 and 10, which fills columns 8 and
  // 9; left 12 would end up past right and draw nothing.
  if (left >= right || top >= bottom) return;
  for (int y = top; y < bottom; ++y) {
    Pixel* row = impl_->pixels.data() + static_cast<std::size_t>(y) * impl_->width;
    std::fill(row + left, row + right, colour);
  }
}

void Surface::copyFrom(const Surface& other) {
  if (&other == this) return;
  const int columns = std::min(impl_->width, other.impl_->width);
  const int rows = std::min(impl_->height, other.impl_->height);
  for (int y = 0; y < rows; ++y) {
    // Each side steps by its own width, so surfaces of different sizes line up at the top left.
    std::memcpy(impl_->pixels.data() + static_cast<std::size_t>(y) * impl_->width,
                other.impl_->pixels.data() + static_cast<std::size_t>(y) * other.impl_->width,
                static_cast<std::size_t>(columns) * sizeof(Pixel));
  }
}

}  // namespace standin
