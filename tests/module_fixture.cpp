/*
 * Compares two surfaces for the tests, sizes first and then pixels row by row, and stops at the
 * first difference, whose position and two colours go into the failure message.
 */
#include "tests/module_fixture.h"

#include <cstdio>

namespace proxatest {

::testing::AssertionResult samePixels(const platform::Surface& actual, const platform::Surface& expected) {
  // Must come first: the loops use the size of actual to read both surfaces.
  if (actual.width() != expected.width() || actual.height() != expected.height()) {
    return ::testing::AssertionFailure() << "size " << actual.width() << "x" << actual.height() << " vs "
                                         << expected.width() << "x" << expected.height();
  }
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x) {
      if (actual.pixel(x, y) != expected.pixel(x, y)) {
        char text[96];
        std::snprintf(text, sizeof text, "pixel (%d, %d) is %06X, expected %06X", x, y, actual.pixel(x, y),
                      expected.pixel(x, y));
        return ::testing::AssertionFailure() << text;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace proxatest
