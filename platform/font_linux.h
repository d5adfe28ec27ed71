// The one font of our own drawing layer: DejaVu Sans at 14 pixels per em,
// rendered monochrome so that every drawn pixel is exactly reproducible.
// The environment variable PROXA_FONT names another font file to use.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// A row's stretch of ink in a glyph's bitmap.
struct InkRun {
  int row = 0;
  int first = 0;  // column
  int length = 0;
};

// One character's bitmap, placed relative to the pen on the baseline.
struct Glyph {
  int advance = 0;  // pixels the pen moves right
  int left = 0;     // from the pen to the bitmap's first column
  int top = 0;      // from the baseline up to the bitmap's first row
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> ink;  // width * rows, 1 where the glyph is drawn
  std::vector<InkRun> runs;       // the same ink, row by row, left to right
};

class Font {
 public:
  // The characters it has: printable ASCII.
  static constexpr unsigned char first = 0x20;
  static constexpr unsigned char last = 0x7E;

  int ascent() const { return ascent_; }
  // From the top of the highest to the bottom of the lowest character.
  int lineHeight() const { return ascent_ + descent_; }
  // Bytes outside printable ASCII are drawn as '?'.
  const Glyph& glyph(char c) const {
    auto code = static_cast<unsigned char>(c);
    if (code < first || code > last) code = '?';
    return glyphs_[code - first];
  }
  // Sum of the advances, no kerning.
  int textWidth(const char* text, int length) const;

 private:
  friend const Font* defaultFont();
  int ascent_ = 0;
  int descent_ = 0;
  Glyph glyphs_[last - first + 1];
};

// Loaded on first use; null when the font file cannot be read.
const Font* defaultFont();

}  // namespace platform
