// The pixel operations of a surface, the same on every platform: they work
// on the surface's bits directly, not through its device context.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/surface.h"

namespace platform {

Pixel Surface::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
  // GDI keeps the fourth byte to itself; it is no part of the colour.
  return bits()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x)] &
         0x00FFFFFF;
}

const Pixel* Surface::pixels() const { return bits(); }

namespace {

// count pixels of one colour: the first few one by one, the rest copied from
// what is filled already, in ever larger blocks.
void fillPixels(Pixel* to, std::size_t count, Pixel colour) {
  const std::size_t first = std::min<std::size_t>(count, 16);
  std::fill(to, to + first, colour);
  for (std::size_t done = first; done < count;) {
    const std::size_t block = std::min(done, count - done);
    std::memcpy(to + done, to, block * sizeof(Pixel));
    done += block;
  }
}

}  // namespace

void Surface::fill(Pixel colour) {
  fillPixels(bits(), static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()), colour);
}

void Surface::fillRect(int left, int top, int right, int bottom, Pixel colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width());
  bottom = std::min(bottom, height());
  if (left >= right || top >= bottom) return;
  Pixel* all = bits();
  for (int y = top; y < bottom; ++y) {
    fillPixels(all + static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + left,
               static_cast<std::size_t>(right - left), colour);
  }
}

void Surface::copyFrom(const Surface& other) {
  if (&other == this) return;
  const int columns = std::min(width(), other.width());
  const int rows = std::min(height(), other.height());
  Pixel* to = bits();
  const Pixel* from = other.bits();
  for (int y = 0; y < rows; ++y) {
    std::memcpy(to + static_cast<std::size_t>(y) * static_cast<std::size_t>(width()),
                from + static_cast<std::size_t>(y) * static_cast<std::size_t>(other.width()),
                static_cast<std::size_t>(columns) * sizeof(Pixel));
  }
}

}  // namespace platform
