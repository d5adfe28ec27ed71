// Surface on Linux: a plain pixel buffer with one device context of our own
// drawing layer pointing at it.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/linux_dc.h"
#include "platform/surface.h"

namespace platform {

struct Surface::Impl {
  int width = 1;
  int height = 1;
  std::vector<Pixel> pixels;
  HDC__* dc = nullptr;
};

Surface::Surface(int width, int height) : impl_(std::make_unique<Impl>()) {
  impl_->width = std::max(width, 1);
  impl_->height = std::max(height, 1);
  impl_->pixels.assign(static_cast<std::size_t>(impl_->width) * static_cast<std::size_t>(impl_->height), 0);
  impl_->dc = takeDc(impl_->pixels.data(), impl_->width, impl_->height);
  resetDcState();
}

Surface::~Surface() { giveBackDc(impl_->dc); }

int Surface::width() const { return impl_->width; }
int Surface::height() const { return impl_->height; }

HDC Surface::dc() const { return impl_->dc; }

void Surface::resetDcState() {
  impl_->dc->textColour = RGB(255, 255, 255);
  impl_->dc->backgroundColour = RGB(0, 0, 0);
  impl_->dc->backgroundMode = TRANSPARENT;
}

Pixel* Surface::bits() const { return impl_->pixels.data(); }

}  // namespace platform
