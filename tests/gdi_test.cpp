// What the drawing layer puts on a surface: pixel copies and text. The same
// tests run against our own layer on Linux and against the real GDI on
// Windows, so they only assert what both show.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "host/win32.h"
#include "platform/surface.h"
#include "testsupport/png_reader.h"
#include "testsupport/temp_folder.h"

namespace {

using platform::Pixel;
using platform::Surface;

// Both layers read these as exact colours: the default fonts draw no
// shades in between.
constexpr Pixel kBackground = 0x102030;
constexpr COLORREF kText = RGB(250, 200, 0);
constexpr COLORREF kCell = RGB(0, 90, 180);

// A colour of its own for every pixel, so a misplaced pixel shows.
Pixel patternAt(int x, int y) { return 0x800000u | static_cast<Pixel>(x) << 8 | static_cast<Pixel>(y); }

// Half-open, as GDI treats rectangles: {3, 2, 10, 7} holds column 9 but not column 10.
bool inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

struct Ink {
  int count = 0;
  // Starts inside out, so the first pixel found sets all four sides. When none is found it stays
  // that way, and within() then accepts it for any ordinary rectangle, so a test must check count
  // as well.
  RECT box = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};  // right and bottom exclusive
};

// Where the pixels of one colour are.
Ink find(const Surface& surface, Pixel colour) {
  Ink ink;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      if (surface.pixel(x, y) != colour) continue;
      ++ink.count;
      ink.box.left = std::min<LONG>(ink.box.left, x);
      ink.box.top = std::min<LONG>(ink.box.top, y);
      // One past the pixel, to keep the side exclusive: a single pixel at (4, 2) gives the box (4,
      // 2) - (5, 3).
      ink.box.right = std::max<LONG>(ink.box.right, x + 1);
      ink.box.bottom = std::max<LONG>(ink.box.bottom, y + 1);
    }
  }
  return ink;
}

// Shared edges count as within. Both rectangles have exclusive right and bottom sides, so these
// compare directly without a correction of one.
bool within(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

std::string describe(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") - (" + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}

// Zero means that the surface holds no colour but the allowed ones; it does not mean that each of
// those occurs.
int pixelsOtherThan(const Surface& surface, std::vector<Pixel> allowed) {
  int others = 0;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      if (std::find(allowed.begin(), allowed.end(), surface.pixel(x, y)) == allowed.end()) ++others;
    }
  }
  return others;
}

// Relies on pixels() being one run of width times height values with no padding between rows. The
// copy can be compared as a whole and outlives the surface.
std::vector<Pixel> allPixels(const Surface& surface) {
  const Pixel* p = surface.pixels();
  return std::vector<Pixel>(p, p + static_cast<std::size_t>(surface.width()) * surface.height());
}

struct BlitCase {
  const char* name;
  int x, y, width, height, sourceX, sourceY;
  // Worked out by hand from both surfaces' limits. With the target offset (3, 2), columns 3 to 10
  // would be written but the target ends at 10, exclusive, and rows stop at 7. With the source
  // offset (-2, -1), source pixel (0, 0) lands on (2, 1), and the requested size still ends the
  // copy at (8, 6).
  RECT copied;  // the target pixels that receive source pixels
};

TEST(BitBlt, CopiesExactlyWhatLiesOnBothSurfaces) {
  // The source is 8 x 6, the target 10 x 7.
  // clang-format off
  const BlitCase cases[] = {
    // name,                       x,  y,  width, height, sourceX, sourceY, copied
      {"full copy",                0,  0,  8,     6,      0,       0,       {0, 0, 8, 6}},
      {"offset target",            3,  2,  8,     6,      0,       0,       {3, 2, 10, 7}},
      {"negative target offset",   -3, -2, 8,     6,      0,       0,       {0, 0, 5, 4}},
      {"negative source offset",   0,  0,  8,     6,      -2,      -1,      {2, 1, 8, 6}},
      {"larger than the surfaces", 1,  1,  100,   100,    0,       0,       {1, 1, 9, 7}},
  };
  // clang-format on

  Surface source(8, 6);
  for (int y = 0; y < 6; ++y) {
    // One-pixel rectangles: the right and bottom arguments are exclusive.
    for (int x = 0; x < 8; ++x) source.fillRect(x, y, x + 1, y + 1, patternAt(x, y));
  }
  for (const BlitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Surface target(10, 7);
    target.fill(kBackground);
    EXPECT_TRUE(BitBlt(target.dc(), c.x, c.y, c.width, c.height, source.dc(), c.sourceX, c.sourceY, SRCCOPY));
    // Counted rather than asserted per pixel, so a shifted copy gives one failure for the case
    // instead of up to 70.
    int wrong = 0;
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 10; ++x) {
        // Runs the copy backwards, from target pixel to source pixel. For the negative target
        // offset, target (0, 0) must show source (0 + 3, 0 + 2), which is 0x800302.
        const Pixel expected =
            inside(c.copied, x, y) ? patternAt(x - c.x + c.sourceX, y - c.y + c.sourceY) : kBackground;
        if (target.pixel(x, y) != expected) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(BitBlt, RefusesAMissingDeviceContext) {
  Surface source(4, 4);
  source.fill(0xFFFFFF);
  Surface target(4, 4);
  target.fill(kBackground);
  EXPECT_FALSE(BitBlt(nullptr, 0, 0, 4, 4, source.dc(), 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(target.dc(), 0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
  // All 4 x 4 pixels are still background. The source is white, so a copy made despite the failure
  // result would lower the count.
  EXPECT_EQ(find(target, kBackground).count, 16);
}

struct PlacementCase {
  const char* name;
  const char* text;
  RECT rect;
  UINT format;
  // A quarter of the usual rectangle, 60 x 30, rather than the exact extent of the letters, so the
  // test does not depend on one font's measures. Centred, it starts at (20 + 30, 10 + 15) = (50,
  // 25). Without DT_SINGLELINE the vertical flag has no effect, so that region lies at the top
  // right.
  RECT region;  // all ink must fall here
};

TEST(TextOutput, PutsInkOnlyWhereTheFormatPlacesIt) {
  // A 160 x 80 surface; the usual rectangle is 120 x 60 at (20, 10).
  // clang-format off
  const PlacementCase cases[] = {
    // name,                           text,     rect,              format,                                 region
      {"right bottom",                 "Ab",     {20, 10, 140, 70}, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE,   {80, 40, 140, 70}},
      {"left top",                     "Ab",     {20, 10, 140, 70}, DT_LEFT | DT_TOP,                       {20, 10, 80, 40}},
      {"centred",                      "Ab",     {20, 10, 140, 70}, DT_CENTER | DT_VCENTER | DT_SINGLELINE, {50, 25, 110, 55}},
      {"bottom needs a single line",   "Ab",     {20, 10, 140, 70}, DT_RIGHT | DT_BOTTOM,                   {80, 10, 140, 40}},
      {"clipped to a small rectangle", "WWWWWW", {20, 10, 28, 18},  DT_LEFT,                                {20, 10, 28, 18}},
  };
  // clang-format on

  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    Surface surface(160, 80);
    surface.fill(kBackground);
    SetTextColor(surface.dc(), kText);
    // DrawTextA takes a pointer to a rectangle it may write to, and the cases are const.
    RECT rect = c.rect;
    EXPECT_GT(DrawTextA(surface.dc(), c.text, -1, &rect, c.format), 0);
    const Ink ink = find(surface, platform::pixelFromColour(kText));
    // Needed before the placement check, which a surface without ink would pass.
    EXPECT_GT(ink.count, 0);
    // Letters, not solid blocks.
    EXPECT_LT(ink.count, (ink.box.right - ink.box.left) * (ink.box.bottom - ink.box.top));
    EXPECT_TRUE(within(ink.box, c.region)) << describe(ink.box);
    EXPECT_EQ(pixelsOtherThan(surface, {kBackground, platform::pixelFromColour(kText)}), 0);
  }
}

TEST(TextOutput, OnlyAnOpaqueBackgroundPaintsTheTextCells) {
  // The lower right quarter of the 100 x 50 rectangle drawn into below: (10 + 50, 5 + 25) is its
  // corner.
  const RECT lowerRight = {60, 30, 110, 55};
  // One flag per pixel for each mode, 1 where the text colour is. This leaves out the cell colour,
  // the one thing that may differ between the modes.
  std::vector<Pixel> inkOf[2];
  const int modes[] = {TRANSPARENT, OPAQUE};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(modes[i] == OPAQUE ? "opaque" : "transparent");
    Surface surface(120, 60);
    surface.fill(kBackground);
    SetTextColor(surface.dc(), kText);
    SetBkColor(surface.dc(), kCell);
    SetBkMode(surface.dc(), modes[i]);
    RECT rect = {10, 5, 110, 55};
    DrawTextA(surface.dc(), "Ab", 2, &rect, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    const Ink cells = find(surface, platform::pixelFromColour(kCell));
    if (modes[i] == OPAQUE) {
      EXPECT_GT(cells.count, 0);
      EXPECT_TRUE(within(cells.box, lowerRight)) << describe(cells.box);
    } else {
      // The cell colour was set in this mode too, so it is the mode alone that keeps it off the
      // surface.
      EXPECT_EQ(cells.count, 0);
    }
    EXPECT_EQ(
        pixelsOtherThan(surface, {kBackground, platform::pixelFromColour(kCell), platform::pixelFromColour(kText)}), 0);
    // The letters themselves are the same either way.
    for (Pixel p : allPixels(surface)) inkOf[i].push_back(p == platform::pixelFromColour(kText));
  }
  EXPECT_EQ(inkOf[0], inkOf[1]);
}

TEST(TextOutput, LengthMinusOneMeansUpToTheTerminatingZero) {
  struct LengthCase {
    const char* text;
    int length;
    const char* same;  // drawn with its explicit length
  };
  // The third text is a literal with a zero inside it: -1 must stop there and draw AB, not run on
  // to CD.
  const LengthCase cases[] = {
      {.text = "Hello world", .length = -1, .same = "Hello world"},
      {.text = "Hello world", .length = 5, .same = "Hello"},
      {.text = "AB\0CD", .length = -1, .same = "AB"},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.same);
    Surface drawn(120, 30);
    Surface expected(120, 30);
    RECT rect = {2, 2, 118, 28};
    // Each call gets its own rectangle, so nothing the first one writes back can influence the
    // second.
    RECT sameRect = rect;
    const int height = DrawTextA(drawn.dc(), c.text, c.length, &rect, DT_LEFT);
    EXPECT_EQ(height, DrawTextA(expected.dc(), c.same, static_cast<int>(std::strlen(c.same)), &sameRect, DT_LEFT));
    // Two surfaces left blank would also be equal, so some ink must be there. No colour was set,
    // which makes this the default white.
    EXPECT_GT(find(drawn, 0xFFFFFF).count, 0);
    EXPECT_TRUE(allPixels(drawn) == allPixels(expected));
  }
}

// All three settings are moved away from their defaults first, so that each has something to undo.
// The pixels must survive the reset: a leftover text or cell colour, or a lost fill, would show up
// in the last count.
TEST(Surface, ResetGivesWhiteTextOnATransparentBackground) {
  Surface surface(80, 30);
  surface.fill(kBackground);
  SetTextColor(surface.dc(), kText);
  SetBkColor(surface.dc(), kCell);
  SetBkMode(surface.dc(), OPAQUE);
  surface.resetDcState();
  RECT rect = {0, 0, 80, 30};
  DrawTextA(surface.dc(), "Ab", -1, &rect, DT_LEFT);
  EXPECT_GT(find(surface, 0xFFFFFF).count, 0);
  EXPECT_EQ(pixelsOtherThan(surface, {kBackground, 0xFFFFFF}), 0);
}

TEST(WritePng, WritesThePixelsOfTheSurface) {
  // Width and height differ, so an exchange of the two cannot go unnoticed.
  Surface surface(3, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) surface.fillRect(x, y, x + 1, y + 1, patternAt(x, y));
  }
  const testsupport::TempFolder folder("write-png");
  const std::string path = folder.file("surface.png");
  std::string error;
  ASSERT_TRUE(platform::writePng(surface, path, &error)) << error;
  testsupport::PngImage image;
  ASSERT_TRUE(testsupport::readPng(path, image, &error)) << error;
  // The sizes are asserted, ending the test on a mismatch, because the loop below reads pixels by
  // the expected size.
  ASSERT_EQ(image.width, 3);
  ASSERT_EQ(image.height, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(image.pixel(x, y), patternAt(x, y)) << x << ", " << y;
  }
}

TEST(WritePng, FailsWithAMessageNamingThePath) {
  const testsupport::TempFolder folder("write-png-fails");
  // The parent directories are not created here, so the file cannot be opened for writing.
  const std::string path = folder.file("no_such_directory/deeper/out.png");
  Surface surface(2, 2);
  std::string error;
  EXPECT_FALSE(platform::writePng(surface, path, &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
}

}  // namespace
