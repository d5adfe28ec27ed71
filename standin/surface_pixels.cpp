// The pixel operations of a surface, the same on every platform: they work
// on the surface's bits directly, not through its device context.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "standin/surface.h"

namespace standin {

Pixel Surface::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
  // GDI keeps the fourth byte to itself; it is no part of the colour.
  return bits()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x)] &
         0x00FFFFFF;
}

const Pixel* Surface::pixels() const { return bits(); }

void Surface::fill(Pixel colour) {
  Pixel* all = bits();
  std::fill(all, all + static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()), colour);
}

void Surface::fillRect(int left, int top, int right, int bottom, Pixel colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width());
  bottom = std::min(bottom, height());
  if (left >= right || top >= bottom) return;
  Pixel* all = bits();
  for (int y = top; y < bottom; ++y) {
    Pixel* row = all + static_cast<std::size_t>(y) * static_cast<std::size_t>(width());
    std::fill(row + left, row + right, colour);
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

}  // namespace standin
