#include "tools/text_fit.h"

#include <algorithm>

#include "platform/surface.h"

namespace panel {
namespace {

const std::string ellipsis = "...";

// How far right the text's ink reaches, or past most when it would: every
// character takes a pixel at least, so that a name of a MiB is not drawn
// to learn that it does not fit.
int inkReach(const std::string& text, int most) {
  if (text.empty()) return 0;
  if (text.size() > static_cast<std::size_t>(std::max(most, 0)) + 1) return most + 1;
  // Room for the widest glyphs.
  platform::Surface scratch(static_cast<int>(text.size()) * 24 + 32, 40);
  SetTextColor(scratch.dc(), RGB(255, 255, 255));
  SetBkMode(scratch.dc(), TRANSPARENT);
  RECT area{0, 0, scratch.width(), scratch.height()};
  DrawTextA(scratch.dc(), text.c_str(), static_cast<int>(text.size()), &area, DT_LEFT | DT_TOP | DT_SINGLELINE);
  int right = 0;
  for (int y = 0; y < scratch.height(); ++y) {
    for (int x = scratch.width() - 1; x >= right; --x) {
      if (scratch.pixel(x, y) != 0) {
        right = x + 1;
        break;
      }
    }
  }
  return right;
}

// No more than this many of the text's characters can fit in width.
std::string head(const std::string& text, int width) {
  return text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(width, 0)) + 1));
}

// The longest start of text that fits in width with after it, found by
// halving.
std::size_t longestFitting(const std::string& text, int width, const std::string& after) {
  std::size_t low = 0;
  std::size_t high = text.size();
  while (low < high) {
    const std::size_t middle = (low + high + 1) / 2;
    if (inkReach(text.substr(0, middle) + after, width) <= width) low = middle;
    else high = middle - 1;
  }
  return low;
}

}  // namespace

std::string shortenedToFit(const std::string& text, int width) {
  const std::string start = head(text, width);
  if (start.size() == text.size() && inkReach(text, width) <= width) return text;
  return start.substr(0, longestFitting(start, width, ellipsis)) + ellipsis;
}

std::vector<std::string> linesToFit(const std::string& text, int width, int mostLines) {
  std::vector<std::string> lines;
  // What the lines cannot hold leaves the last one too long: it is shortened.
  std::string rest = head(text, width * std::max(mostLines, 1));
  while (static_cast<int>(lines.size()) + 1 < mostLines && inkReach(rest, width) > width) {
    std::size_t cut = std::max<std::size_t>(1, longestFitting(rest, width, ""));
    const std::size_t mark = rest.find_last_of("-_. ", cut - 1);
    if (mark != std::string::npos && mark + 1 >= cut / 2) cut = mark + 1;
    lines.push_back(rest.substr(0, cut));
    rest.erase(0, cut);
  }
  lines.push_back(shortenedToFit(rest, width));
  return lines;
}

}  // namespace panel
