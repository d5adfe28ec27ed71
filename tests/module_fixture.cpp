#include "tests/module_fixture.h"

#include <cstdio>

namespace proxatest {

std::unique_ptr<platform::Surface> expectedPicture(const platform::Surface& remotePicture, const char* name) {
  auto expected = std::make_unique<platform::Surface>(remotePicture.width(), remotePicture.height());
  expected->copyFrom(remotePicture);
  expected->resetDcState();
  if (name) {
    RECT area{0, 0, remotePicture.width(), remotePicture.height()};
    DrawTextA(expected->dc(), name, -1, &area, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
  }
  return expected;
}

::testing::AssertionResult samePixels(const platform::Surface& actual, const platform::Surface& expected) {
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
