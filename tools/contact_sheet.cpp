#include "tools/contact_sheet.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "tools/text_fit.h"

namespace panel {
namespace {

constexpr int gap = 14;  // around the sheet and between its pictures
constexpr int titleHeight = 30;
constexpr int lineHeight = 18;  // of a caption, a little more than the font's
constexpr int captionPadding = 4;
constexpr int mostCaptionLines = 2;
constexpr platform::Pixel background = 0x0E0F11;
constexpr COLORREF titleInk = RGB(235, 238, 242);
constexpr COLORREF nameInk = RGB(150, 156, 164);

void write(HDC dc, const std::string& text, RECT area, COLORREF ink) {
  SetTextColor(dc, ink);
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_LEFT | DT_TOP | DT_SINGLELINE);
}

// Only the file's own name: folders make the sheet no clearer.
std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where pictures first to last of a row go: one after another, a gap
// between them.
struct Row {
  std::size_t first = 0;
  std::size_t last = 0;  // past the row's last
  int width = 0;
  int height = 0;  // of the tallest picture
};

// The pictures in that many rows of about the same width, in their order:
// each row takes pictures until it would be wider than the widest row that
// still gives no more rows than asked, found by halving.
std::vector<Row> rowsOf(const std::vector<Picture>& pictures, std::size_t count) {
  auto fill = [&](int widest) {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      const platform::Surface& image = *pictures[i].image;
      if (rows.empty() || rows.back().width + gap + image.width() > widest) rows.push_back({i, i, -gap, 0});
      Row& row = rows.back();
      row.last = i + 1;
      row.width += gap + image.width();
      row.height = std::max(row.height, image.height());
    }
    return rows;
  };
  int low = 0;
  int high = 0;
  for (const Picture& picture : pictures) {
    low = std::max(low, picture.image->width());
    high += picture.image->width() + gap;
  }
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (fill(middle).size() <= count) high = middle;
    else low = middle + 1;
  }
  return fill(low);
}

}  // namespace

std::unique_ptr<platform::Surface> drawContactSheet(const std::vector<Picture>& pictures, const std::string& title) {
  // Each picture's name in lines as wide as the picture.
  std::vector<std::vector<std::string>> captions;
  int captionLineCount = 1;
  for (const Picture& picture : pictures) {
    // Ink up to the picture's last column would look cut off.
    captions.push_back(linesToFit(baseName(picture.name), picture.image->width() - 2, mostCaptionLines));
    captionLineCount = std::max(captionLineCount, static_cast<int>(captions.back().size()));
  }
  const int captionHeight = captionPadding + captionLineCount * lineHeight;

  // As many rows as make the sheet fit a wide screen best: no picture is
  // padded out to the size of another, a short row stands in the middle.
  std::vector<Row> rows;
  long long best = std::numeric_limits<long long>::max();
  for (std::size_t count = 1; count <= pictures.size(); ++count) {
    std::vector<Row> tried = rowsOf(pictures, count);
    int width = 0;
    int height = titleHeight + gap;
    for (const Row& row : tried) {
      width = std::max(width, row.width);
      height += row.height + captionHeight + gap;
    }
    const long long size = std::max<long long>(9LL * (width + 2 * gap), 16LL * height);
    if (size < best) {
      best = size;
      rows = std::move(tried);
    }
  }
  int widest = 0;
  int height = titleHeight + gap;
  for (const Row& row : rows) {
    widest = std::max(widest, row.width);
    height += row.height + captionHeight + gap;
  }
  const int width = widest + 2 * gap;

  auto sheet = std::make_unique<platform::Surface>(width, height);
  sheet->fill(background);
  write(sheet->dc(), shortenedToFit(title, width - 2 * gap), RECT{gap, 10, width - gap, titleHeight + 10}, titleInk);
  int top = titleHeight + gap;
  for (const Row& row : rows) {
    int left = gap + (widest - row.width) / 2;
    for (std::size_t i = row.first; i < row.last; ++i) {
      const platform::Surface& image = *pictures[i].image;
      BitBlt(sheet->dc(), left, top, image.width(), image.height(), image.dc(), 0, 0, SRCCOPY);
      int lineTop = top + image.height() + captionPadding;
      for (const std::string& line : captions[i]) {
        write(sheet->dc(), line, RECT{left, lineTop, left + image.width(), lineTop + lineHeight}, nameInk);
        lineTop += lineHeight;
      }
      left += image.width() + gap;
    }
    top += row.height + captionHeight + gap;
  }
  return sheet;
}

}  // namespace panel
