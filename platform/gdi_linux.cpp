// Our own Win32 drawing functions, acting on the device contexts of Linux
// surfaces: a clipped pixel copy and single-font text output, each with the
// meaning the real functions have for a memory DC.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <deque>
#include <mutex>
#include <string_view>
#include <vector>

#include "host/win32.h"
#include "platform/font_linux.h"
#include "platform/linux_dc.h"

namespace platform {
namespace {

// What the colour setters give back for a context they cannot act on.
constexpr COLORREF kInvalidColour = 0xFFFFFFFF;

bool isLive(const HDC__* dc) { return dc && dc->live.load(std::memory_order_acquire); }

struct Box {
  long long left, top, right, bottom;  // right and bottom exclusive
  bool empty() const { return left >= right || top >= bottom; }
};

Box intersect(const Box& a, const Box& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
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
    pen += glyph.advance;
    // A glyph wholly outside the clip leaves no ink.
    if (left >= clip.right || left + glyph.width <= clip.left || top >= clip.bottom || top + glyph.rows <= clip.top) {
      continue;
    }
    const std::size_t stride = static_cast<std::size_t>(dc.width);
    if (left >= clip.left && left + glyph.width <= clip.right && top >= clip.top && top + glyph.rows <= clip.bottom) {
      // Wholly inside: no run needs clipping.
      Pixel* origin = dc.pixels + static_cast<std::size_t>(top) * stride + static_cast<std::size_t>(left);
      for (const InkRun& run : glyph.runs) {
        Pixel* at = origin + static_cast<std::size_t>(run.row) * stride + static_cast<std::size_t>(run.first);
        for (int i = 0; i < run.length; ++i) at[i] = ink;
      }
      continue;
    }
    for (const InkRun& run : glyph.runs) {
      const long long py = top + run.row;
      if (py < clip.top || py >= clip.bottom) continue;
      const long long from = std::max(left + run.first, clip.left);
      const long long to = std::min(left + run.first + run.length, clip.right);
      Pixel* row = dc.pixels + static_cast<std::size_t>(py) * stride;
      for (long long px = from; px < to; ++px) row[px] = ink;
    }
  }
}

// Calls line(text) for each line. Without DT_SINGLELINE a carriage return, a
// line feed or the pair of them ends a line, as it does for the real
// DrawTextA.
template <class Line>
void forEachLine(std::string_view text, bool singleLine, Line&& line) {
  if (singleLine) return line(text);
  std::size_t start = 0;
  bool any = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    line(text.substr(start, i - start));
    any = true;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size() || !any) line(text.substr(start));
}

}  // namespace

namespace {

// Contexts are taken and given back under the lock; drawing never takes it.
struct DcPool {
  std::mutex mutex;
  std::deque<HDC__> contexts;  // never shrinks: a context's address stays valid
  std::vector<HDC__*> unused;
};

DcPool& pool() {
  static DcPool* const instance = new DcPool;  // outlives every surface, static ones too
  return *instance;
}

}  // namespace

HDC__* takeDc(Pixel* pixels, int width, int height) {
  DcPool& p = pool();
  HDC__* dc = nullptr;
  {
    std::lock_guard<std::mutex> lock(p.mutex);
    if (p.unused.empty()) {
      dc = &p.contexts.emplace_back();
    } else {
      dc = p.unused.back();
      p.unused.pop_back();
    }
  }
  dc->pixels = pixels;
  dc->width = width;
  dc->height = height;
  dc->live.store(true, std::memory_order_release);
  return dc;
}

void giveBackDc(HDC__* dc) {
  dc->live.store(false, std::memory_order_release);
  DcPool& p = pool();
  std::lock_guard<std::mutex> lock(p.mutex);
  p.unused.push_back(dc);
}

}  // namespace platform

using platform::Box;
using platform::Pixel;

extern "C" {

PLATFORM_API BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                         DWORD rop) {
  if (rop != SRCCOPY || !platform::isLive(target) || !platform::isLive(source)) return FALSE;
  if (width <= 0 || height <= 0) return TRUE;
  // The part of the requested rectangle, in its own coordinates, that lies
  // on both surfaces; the rest of the target stays as it was.
  const Box inTarget = {-static_cast<long long>(x), -static_cast<long long>(y),
                        static_cast<long long>(target->width) - x, static_cast<long long>(target->height) - y};
  const Box inSource = {-static_cast<long long>(sourceX), -static_cast<long long>(sourceY),
                        static_cast<long long>(source->width) - sourceX,
                        static_cast<long long>(source->height) - sourceY};
  const Box copied = platform::intersect(platform::intersect({0, 0, width, height}, inTarget), inSource);
  if (copied.empty()) return TRUE;
  const std::size_t rowBytes = static_cast<std::size_t>(copied.right - copied.left) * sizeof(Pixel);
  Pixel* to = target->pixels + static_cast<std::size_t>(y + copied.top) * target->width + (x + copied.left);
  const Pixel* from =
      source->pixels + static_cast<std::size_t>(sourceY + copied.top) * source->width + (sourceX + copied.left);
  const std::size_t rows = static_cast<std::size_t>(copied.bottom - copied.top);
  // Whole rows of both surfaces lie back to back: one move for them all.
  if (rowBytes == static_cast<std::size_t>(target->width) * sizeof(Pixel) && target->width == source->width) {
    std::memmove(to, from, rows * rowBytes);
    return TRUE;
  }
  // Within one surface a copy downwards goes bottom row first, so that
  // overlapping rows are read before they are overwritten.
  const bool bottomUp = target->pixels == source->pixels && y > sourceY;
  for (std::size_t i = 0; i < rows; ++i) {
    const std::size_t row = bottomUp ? rows - 1 - i : i;
    std::memmove(to + row * static_cast<std::size_t>(target->width),
                 from + row * static_cast<std::size_t>(source->width), rowBytes);
  }
  return TRUE;
}

PLATFORM_API int DrawTextA(HDC dc, LPCSTR text, int length, RECT* rect, UINT format) {
  if (!platform::isLive(dc) || !text || !rect) return 0;
  // Nothing to draw at all gives 0; an empty zero-terminated text, like the
  // real function, still takes up one empty line.
  if (length == 0) return 0;
  if (length < 0) length = static_cast<int>(std::strlen(text));
  const platform::Font* font = platform::defaultFont();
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

  const Box clip =
      platform::intersect({rect->left, rect->top, rect->right, rect->bottom}, {0, 0, dc->width, dc->height});
  platform::forEachLine(std::string_view(text, static_cast<std::size_t>(length)), singleLine,
                        [&](std::string_view line) {
                          const int width = font->textWidth(line.data(), static_cast<int>(line.size()));
                          long long x = rect->left;
                          if (format & DT_CENTER) {
                            x = (static_cast<long long>(rect->left) + rect->right - width) / 2;
                          } else if (format & DT_RIGHT) {
                            x = static_cast<long long>(rect->right) - width;
                          }
                          // An opaque background covers the text's cells, a full line high.
                          if (dc->backgroundMode == OPAQUE) {
                            platform::fillBox(*dc, platform::intersect({x, y, x + width, y + lineHeight}, clip),
                                              platform::pixelFromColour(dc->backgroundColour));
                          }
                          if (!clip.empty()) platform::drawLine(*dc, *font, line, x, y, clip);
                          y += lineHeight;
                        });
  // Like the real function: the distance from the rectangle's top to the
  // bottom of the text, which is the text's height for text set at the top.
  return static_cast<int>(y - rect->top);
}

PLATFORM_API COLORREF SetTextColor(HDC dc, COLORREF colour) {
  if (!platform::isLive(dc)) return platform::kInvalidColour;
  const COLORREF previous = dc->textColour;
  dc->textColour = colour;
  return previous;
}

PLATFORM_API COLORREF SetBkColor(HDC dc, COLORREF colour) {
  if (!platform::isLive(dc)) return platform::kInvalidColour;
  const COLORREF previous = dc->backgroundColour;
  dc->backgroundColour = colour;
  return previous;
}

PLATFORM_API int SetBkMode(HDC dc, int mode) {
  if (!platform::isLive(dc) || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  const int previous = dc->backgroundMode;
  dc->backgroundMode = mode;
  return previous;
}

}  // extern "C"
