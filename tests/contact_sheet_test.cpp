// The contact sheet as a user looks at it: every picture whole, side by
// side with no room between them but a small gap, no row wider than it
// must be, and each name wholly under its picture, wrapped or shortened
// with an ellipsis rather than cut.
#include "tools/contact_sheet.h"
#include "tools/panel_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::Pixel;
using platform::Surface;

constexpr Pixel sheetBackground = 0x0E0F11;
constexpr int smallGap = 16;  // at most, around and between pictures

struct Shot {
  int width;
  int height;
  Pixel colour;
  std::string name;
};

struct Box {
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -1;  // past the last column
  int bottom = -1;
  int pixels = 0;
};

// Ink is what is neither the background nor a picture.
bool isInk(Pixel pixel, const std::set<Pixel>& pictures) {
  return pixel != sheetBackground && pictures.count(pixel) == 0;
}

// The ink of a box, as columns and rows that hold any.
struct Ink {
  std::vector<int> columns;
  std::vector<int> rows;
};

Ink inkIn(const Surface& sheet, int left, int top, int right, int bottom, const std::set<Pixel>& pictures) {
  Ink ink;
  for (int x = left; x < right; ++x) {
    for (int y = top; y < bottom; ++y) {
      if (isInk(sheet.pixel(x, y), pictures)) {
        ink.columns.push_back(x);
        break;
      }
    }
  }
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (isInk(sheet.pixel(x, y), pictures)) {
        ink.rows.push_back(y);
        break;
      }
    }
  }
  return ink;
}

// Runs of consecutive numbers: the glyphs of a line, or its lines.
std::vector<std::pair<int, int>> runs(const std::vector<int>& numbers) {
  std::vector<std::pair<int, int>> found;
  for (int n : numbers) {
    if (found.empty() || n != found.back().second) found.push_back({n, n + 1});
    else found.back().second = n + 1;
  }
  return found;
}

TEST(ContactSheet, PicturesStandSideBySideAndTheirNamesWhollyUnderThem) {
  const std::string wraps = "a-long-name-that-wraps-at-its-dashes.png";
  std::string tooLong;
  for (int i = 0; i < 9; ++i) tooLong += "0123456789";
  // clang-format off
  const std::vector<Shot> shots = {
      // width, height, colour,   name
      {120,     90,     0xC03030, "folder/01.png"},
      {420,     90,     0x30C030, "02-a-cockpit-of-three.png"},
      {120,     140,    0x3030C0, tooLong},
      {64,      64,     0xC030C0, wraps},
      {120,     90,     0x30C0C0, "05.png"},
      {200,     100,    0xC0C030, "06.png"},
  };
  // clang-format on
  std::vector<panel::Picture> pictures;
  std::set<Pixel> colours;
  for (const Shot& shot : shots) {
    auto image = std::make_unique<Surface>(shot.width, shot.height);
    image->fill(shot.colour);
    pictures.push_back({shot.name, std::move(image)});
    colours.insert(shot.colour);
  }
  const std::unique_ptr<Surface> sheet =
      panel::drawContactSheet(pictures, "a title far too long for the sheet, " + std::string(400, 'T'));

  std::map<Pixel, Box> boxes;
  for (int y = 0; y < sheet->height(); ++y) {
    for (int x = 0; x < sheet->width(); ++x) {
      const Pixel pixel = sheet->pixel(x, y);
      if (!colours.count(pixel)) continue;
      Box& box = boxes[pixel];
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
      ++box.pixels;
    }
  }
  // Every picture whole, in rows in the pictures' order.
  std::vector<Box> placed;
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.name);
    const Box& box = boxes[shot.colour];
    EXPECT_EQ(box.right - box.left, shot.width);
    EXPECT_EQ(box.bottom - box.top, shot.height);
    EXPECT_EQ(box.pixels, shot.width * shot.height);
    placed.push_back(box);
  }
  std::vector<std::vector<std::size_t>> rows;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (i == 0 || placed[i].top != placed[i - 1].top) rows.emplace_back();
    rows.back().push_back(i);
  }
  ASSERT_GT(rows.size(), 1u) << "the pictures should not stand in one long row";
  int rowBottom = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::vector<std::size_t>& row = rows[r];
    SCOPED_TRACE("row " + std::to_string(r + 1));
    // Side by side: no more between two pictures than the gap.
    for (std::size_t k = 1; k < row.size(); ++k) {
      const int between = placed[row[k]].left - placed[row[k - 1]].right;
      EXPECT_GT(between, 0);
      EXPECT_LE(between, smallGap);
    }
    // The widest row takes the sheet's width less its edges, a shorter one
    // stands in the middle.
    const int leftEdge = placed[row.front()].left;
    const int rightEdge = sheet->width() - placed[row.back()].right;
    EXPECT_LE(std::abs(leftEdge - rightEdge), 1);
    int bottom = 0;
    for (std::size_t i : row) bottom = std::max(bottom, placed[i].bottom);
    // No empty band between rows: a row's top follows the captions above.
    if (r > 0) {
      EXPECT_LE(placed[row.front()].top - rowBottom, 2 * 18 + 4 + smallGap + 4);
    }
    rowBottom = bottom;
  }
  int narrowestEdge = sheet->width();
  for (const auto& row : rows) narrowestEdge = std::min(narrowestEdge, placed[row.front()].left);
  EXPECT_LE(narrowestEdge, smallGap);

  // Every ink pixel below the title is a caption's: under one picture,
  // within its columns, above the next row.
  const int firstTop = placed.front().top;
  std::vector<Ink> captions;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Box& box = placed[i];
    int below = sheet->height();
    for (const Box& other : placed) {
      if (other.top > box.top) below = std::min(below, other.top);
    }
    captions.push_back(inkIn(*sheet, box.left, box.bottom, box.right, below, colours));
  }
  for (int y = firstTop; y < sheet->height(); ++y) {
    for (int x = 0; x < sheet->width(); ++x) {
      if (!isInk(sheet->pixel(x, y), colours)) continue;
      const bool under = std::any_of(placed.begin(), placed.end(),
                                     [&](const Box& box) { return x >= box.left && x < box.right && y >= box.bottom; });
      ASSERT_TRUE(under) << "ink at " << x << "," << y << " is under no picture";
    }
  }
  for (std::size_t i = 0; i < shots.size(); ++i) {
    SCOPED_TRACE(shots[i].name);
    const Ink& ink = captions[i];
    ASSERT_FALSE(ink.columns.empty());
    // Not cut at the picture's right edge.
    EXPECT_LT(ink.columns.back(), placed[i].right - 1);
  }
  // The long name with dashes in two lines; a name too long for two lines
  // ends in an ellipsis: three dots, each a glyph of a few pixels.
  EXPECT_EQ(runs(captions[3].rows).size(), 2u);
  EXPECT_EQ(runs(captions[0].rows).size(), 1u) << "the folder is left out, the name fits one line";
  const std::vector<std::pair<int, int>> lines = runs(captions[2].rows);
  ASSERT_EQ(lines.size(), 2u);
  const std::vector<std::pair<int, int>> glyphs =
      runs(inkIn(*sheet, placed[2].left, lines[1].first, placed[2].right, lines[1].second, colours).columns);
  ASSERT_GE(glyphs.size(), 4u);
  for (std::size_t k = glyphs.size() - 3; k < glyphs.size(); ++k) {
    EXPECT_LE(glyphs[k].second - glyphs[k].first, 3) << "the dots of the ellipsis";
  }
  // The title stays within the sheet's edges, shortened.
  const Ink title = inkIn(*sheet, 0, 0, sheet->width(), firstTop, colours);
  ASSERT_FALSE(title.columns.empty());
  EXPECT_LT(title.columns.back(), sheet->width() - 2);
  const std::vector<std::pair<int, int>> titleGlyphs = runs(title.columns);
  EXPECT_LE(titleGlyphs.back().second - titleGlyphs.back().first, 3) << "the title's ellipsis";
}

// A panel picture's caption too long for its strip ends in an ellipsis
// inside it, whatever the size of the MFD; one that fits is left whole.
TEST(PanelPicture, ACaptionTooLongForItsStripEndsInAnEllipsisInsideIt) {
  const std::string long_ = "cockpit Right: target " + std::string(200, 'x') + ", remote 1 Orbit, browsing";
  for (int size : {64, 256}) {
    for (const std::string& caption : {std::string("step 1"), long_}) {
      SCOPED_TRACE(std::to_string(size) + ": " + caption.substr(0, 20));
      const Surface display(size, size);
      const std::unique_ptr<Surface> picture = panel::drawPanel(display, {}, caption);
      const panel::PanelLayout layout = panel::panelLayout(size, size);
      const Pixel ink = platform::pixelFromColour(panel::captionInk);
      std::vector<int> columns;
      for (int x = 0; x < picture->width(); ++x) {
        for (int y = layout.caption.top; y < layout.caption.bottom; ++y) {
          if (picture->pixel(x, y) == ink) {
            columns.push_back(x);
            break;
          }
        }
      }
      ASSERT_FALSE(columns.empty());
      // Not reaching the strip's margin, where a cut glyph would end.
      EXPECT_LT(columns.back(), layout.caption.right - 10);
      const std::vector<std::pair<int, int>> glyphs = runs(columns);
      const bool dotsLast = glyphs.size() > 3 && std::all_of(glyphs.end() - 3, glyphs.end(), [](const auto& glyph) {
                              return glyph.second - glyph.first <= 3;
                            });
      EXPECT_EQ(dotsLast, caption == long_);
    }
  }
}

}  // namespace
