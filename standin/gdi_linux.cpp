// Our own Win32 drawing functions, acting on the device contexts of Linux
// surfaces: a clipped pixel copy and single-font text output, each with the
// meaning the real functions have for a memory DC.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "host/win32.h"
#include "standin/font_linux.h"
#include "standin/linux_dc.h"

namespace standin {
namespace {

// What the colour setters give back for a context they cannot act on.
constexpr COLORREF kInvalidColour = 0xFFFFFFFF;

struct DcRegistry {
  std::mutex mutex;
  std::unordered_set<const HDC__*> live;
};

DcRegistry& registry() {
  static DcRegistry instance;
  return instance;
}

bool isLive(const HDC__* dc) {
  if (!dc) return false;
  DcRegistry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.live.count(dc) != 0;
}

struct Box {
  long long left, top, right, bottom;  // right and bottom exclusive
  bool empty() const { return left >= right || top >= bottom; }
};

Box intersect(const Box& a, const Box& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

void fillBox(HDC__& dc, const Box& box, Pixel colour) {
  if (box.empty()) return;
  for (long long y = box.top; y < box.bottom; ++y) {
    Pixel* row = dc.pixels + static_cast<std::size_t>(y) * dc.width;
    std::fill(row + box.left, row + box.right, colour);
  }
}

// One line of text with its top-left corner at (x, y), ink only inside clip.
void drawLine(HDC__& dc, const Font& font, std::string_view line, long long x, long long y, const Box& clip) {
  const Pixel ink = pixelFromColour(dc.textColour);
  const long long baseline = y + font.ascent();
  long long pen = x;
  for (char c : line) {
    const Glyph& glyph = font.glyph(c);
    const long long left = pen + glyph.left;
    const long long top = baseline - glyph.top;
    const Box area = intersect({left, top, left + glyph.width, top + glyph.rows}, clip);
    for (long long py = area.top; py < area.bottom; ++py) {
      const std::uint8_t* bits = glyph.ink.data() + static_cast<std::size_t>(py - top) * glyph.width;
      Pixel* row = dc.pixels + static_cast<std::size_t>(py) * dc.width;
      for (long long px = area.left; px < area.right; ++px) {
        if (bits[px - left]) row[px] = ink;
      }
    }
    pen += glyph.advance;
  }
}

// Without DT_SINGLELINE a carriage return, a line feed or the pair of them
// ends a line, as it does for the real DrawTextA.
std::vector<std::string_view> splitLines(std::string_view text, bool singleLine) {
  if (singleLine) return {text};
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size() || lines.empty()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

void registerDc(HDC__* dc) {
  DcRegistry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.live.insert(dc);
}

void unregisterDc(HDC__* dc) {
  DcRegistry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.live.erase(dc);
}

}  // namespace standin

using standin::Box;
using standin::Pixel;

extern "C" {

HOST_API BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                     DWORD rop) {
  if (rop != SRCCOPY || !standin::isLive(target) || !standin::isLive(source)) return FALSE;
  if (width <= 0 || height <= 0) return TRUE;
  // The part of the requested rectangle, in its own coordinates, that lies
  // on both surfaces; the rest of the target stays as it was.
  const Box inTarget = {-static_cast<long long>(x), -static_cast<long long>(y),
                        static_cast<long long>(target->width) - x, static_cast<long long>(target->height) - y};
  const Box inSource = {-static_cast<long long>(sourceX), -static_cast<long long>(sourceY),
                        static_cast<long long>(source->width) - sourceX,
                        static_cast<long long>(source->height) - sourceY};
  const Box copied = standin::intersect(standin::intersect({0, 0, width, height}, inTarget), inSource);
  if (copied.empty()) return TRUE;
  const std::size_t rowBytes = static_cast<std::size_t>(copied.right - copied.left) * sizeof(Pixel);
  auto copyRow = [&](long long row) {
    Pixel* to = target->pixels + static_cast<std::size_t>(y + row) * target->width + (x + copied.left);
    const Pixel* from =
        source->pixels + static_cast<std::size_t>(sourceY + row) * source->width + (sourceX + copied.left);
    std::memmove(to, from, rowBytes);
  };
  // Within one surface a copy downwards goes bottom row first, so that
  // overlapping rows are read before they are overwritten.
  if (target->pixels == source->pixels && y > sourceY) {
    for (long long row = copied.bottom - 1; row >= copied.top; --row) copyRow(row);
  } else {
    for (long long row = copied.top; row < copied.bottom; ++row) copyRow(row);
  }
  return TRUE;
}

HOST_API int DrawTextA(HDC dc, LPCSTR text, int length, RECT* rect, UINT format) {
  if (!standin::isLive(dc) || !text || !rect) return 0;
  // Nothing to draw at all gives 0; an empty zero-terminated text, like the
  // real function, still takes up one empty line.
  if (length == 0) return 0;
  if (length < 0) length = static_cast<int>(std::strlen(text));
  const standin::Font* font = standin::defaultFont();
  if (!font) return 0;

  const bool singleLine = (format & DT_SINGLELINE) != 0;
  const int lineHeight = font->lineHeight();
  long long y = rect->top;
  // Vertical placement only means something for a single line.
  if (singleLine && (format & DT_VCENTER)) {
    y = rect->top + (static_cast<long long>(rect->bottom) - rect->top) / 2 - lineHeight / 2;
  } else if (singleLine && (format & DT_BOTTOM)) {
    y = static_cast<long long>(rect->bottom) - lineHeight;
  }

  const Box clip = standin::intersect({rect->left, rect->top, rect->right, rect->bottom},
                                      {0, 0, dc->width, dc->height});
  for (std::string_view line : standin::splitLines(std::string_view(text, length), singleLine)) {
    const int width = font->textWidth(line.data(), static_cast<int>(line.size()));
    long long x = rect->left;
    if (format & DT_CENTER) {
      x = (static_cast<long long>(rect->left) + rect->right - width) / 2;
    } else if (format & DT_RIGHT) {
      x = static_cast<long long>(rect->right) - width;
    }
    // An opaque background covers the text's cells, a full line high.
    if (dc->backgroundMode == OPAQUE) {
      standin::fillBox(*dc, standin::intersect({x, y, x + width, y + lineHeight}, clip),
                       standin::pixelFromColour(dc->backgroundColour));
    }
    if (!clip.empty()) standin::drawLine(*dc, *font, line, x, y, clip);
    y += lineHeight;
  }
  // Like the real function: the distance from the rectangle's top to the
  // bottom of the text, which is the text's height for text set at the top.
  return static_cast<int>(y - rect->top);
}

HOST_API COLORREF SetTextColor(HDC dc, COLORREF colour) {
  if (!standin::isLive(dc)) return standin::kInvalidColour;
  const COLORREF previous = dc->textColour;
  dc->textColour = colour;
  return previous;
}

HOST_API COLORREF SetBkColor(HDC dc, COLORREF colour) {
  if (!standin::isLive(dc)) return standin::kInvalidColour;
  const COLORREF previous = dc->backgroundColour;
  dc->backgroundColour = colour;
  return previous;
}

HOST_API int SetBkMode(HDC dc, int mode) {
  if (!standin::isLive(dc) || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  const int previous = dc->backgroundMode;
  dc->backgroundMode = mode;
  return previous;
}

}  // extern "C"
