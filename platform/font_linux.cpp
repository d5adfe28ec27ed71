// Renders the default font's printable ASCII characters once, with FreeType,
// into monochrome bitmaps; FreeType itself is released straight after.
#include "platform/font_linux.h"

#include <cstdlib>
#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform {
namespace {

constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kPixelsPerEm = 14;

// FreeType measures in 64ths of a pixel. Rounding up keeps a partly used pixel row: 64 gives 1, 65
// gives 2.
int ceilPixels(FT_Pos value) { return static_cast<int>((value + 63) >> 6); }

// Releases whatever FreeType objects were made, however far loading got.
struct FreeTypeSession {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FreeTypeSession() {
    // The face goes first: FT_Done_FreeType discards the library's remaining faces, which would
    // leave this pointer dangling.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

bool renderGlyph(FT_Face face, unsigned char c, Glyph* out) {
  if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // Adding 32, half a pixel, rounds to the nearest: 544 (8.5 pixels) gives 9.
  out->advance = static_cast<int>((slot->advance.x + 32) >> 6);
  out->left = slot->bitmap_left;
  out->top = slot->bitmap_top;
  out->width = static_cast<int>(bitmap.width);
  out->rows = static_cast<int>(bitmap.rows);
  out->ink.assign(static_cast<std::size_t>(out->width) * out->rows, 0);
  if (out->ink.empty()) return true;  // the space has no bitmap
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return false;
  // The pitch is the number of bytes from one row to the next, padding included, so it cannot be
  // worked out from the width.
  const int pitch = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
  for (int row = 0; row < out->rows; ++row) {
    // A negative pitch stores the rows bottom-up.
    const int stored = bitmap.pitch < 0 ? out->rows - 1 - row : row;
    const unsigned char* bits = bitmap.buffer + static_cast<std::size_t>(stored) * pitch;
    for (int column = 0; column < out->width; ++column) {
      // Eight pixels share a byte, the leftmost in the highest bit: column 10 is bit 5 of byte 1.
      const bool set = (bits[column >> 3] >> (7 - (column & 7))) & 1;
      out->ink[static_cast<std::size_t>(row) * out->width + column] = set ? 1 : 0;
    }
  }
  // Text is drawn run by run, not pixel by pixel.
  for (int row = 0; row < out->rows; ++row) {
    const std::uint8_t* ink = out->ink.data() + static_cast<std::size_t>(row) * out->width;
    for (int column = 0; column < out->width;) {
      if (!ink[column]) {
        ++column;
        continue;
      }
      const int first = column;
      while (column < out->width && ink[column]) ++column;
      // A row with the ink 0 1 1 0 1 gives two runs, one from column 1 of length 2 and one from
      // column 4 of length 1.
      out->runs.push_back({row, first, column - first});
    }
  }
  return true;
}

}  // namespace

// Goes through glyph(), so a byte outside printable ASCII counts with the width of '?', just as
// drawing advances the pen.
int Font::textWidth(const char* text, int length) const {
  int width = 0;
  for (int i = 0; i < length; ++i) width += glyph(text[i]).advance;
  return width;
}

const Font* defaultFont() {
  // The static runs the loading once, even with several threads calling. A failure is kept as
  // well: later calls return null without another try, and a later change of PROXA_FONT has no
  // effect.
  static const std::unique_ptr<Font> font = [] {
    const char* path = std::getenv("PROXA_FONT");
    if (!path || !*path) path = kDefaultFontPath;
    FreeTypeSession session;
    if (FT_Init_FreeType(&session.library) != 0) return std::unique_ptr<Font>();
    if (FT_New_Face(session.library, path, 0, &session.face) != 0) return std::unique_ptr<Font>();
    // A width of 0 means the same as the height.
    if (FT_Set_Pixel_Sizes(session.face, 0, kPixelsPerEm) != 0) return std::unique_ptr<Font>();
    auto loaded = std::make_unique<Font>();
    const FT_Size_Metrics& metrics = session.face->size->metrics;
    loaded->ascent_ = ceilPixels(metrics.ascender);
    // FreeType gives the descender as negative below the baseline; negated, -192 becomes 3 pixels.
    loaded->descent_ = ceilPixels(-metrics.descender);
    for (unsigned char c = Font::first; c <= Font::last; ++c) {
      // One glyph that fails discards the whole font, so callers never meet a partly filled table.
      if (!renderGlyph(session.face, c, &loaded->glyphs_[c - Font::first])) return std::unique_ptr<Font>();
    }
    return loaded;
  }();
  return font.get();
}

}  // namespace platform
