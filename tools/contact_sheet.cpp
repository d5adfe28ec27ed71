/*
 * Lays pictures out in a grid of equal cells on one new surface, with a title above. A first pass
 * over the pictures finds the largest width and height, which fix the cell and so the sheet's
 * size. A second pass copies each picture unscaled into its cell and writes its name under it.
 */
#include "tools/contact_sheet.h"

#include <algorithm>
#include <cmath>

namespace panel {
namespace {

constexpr int gap = 14;
constexpr int titleHeight = 30;
constexpr int nameHeight = 22;
constexpr int mostColumns = 4;
constexpr platform::Pixel background = 0x0E0F11;
constexpr COLORREF titleInk = RGB(235, 238, 242);
constexpr COLORREF nameInk = RGB(150, 156, 164);

void write(HDC dc, const std::string& text, RECT area, COLORREF ink) {
  SetTextColor(dc, ink);
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

// Only the file's own name: folders make the sheet no clearer.
std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::unique_ptr<platform::Surface> drawContactSheet(const std::vector<Picture>& pictures, const std::string& title) {
  const int count = static_cast<int>(pictures.size());
  // As near a square as the count allows, up to four columns: 5 pictures give 3 columns and 2
  // rows, 17 give 4 columns and 5 rows. The lower bound of 1 keeps the division below from
  // dividing by zero.
  const int columns = std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))), 1, mostColumns);
  const int rows = (count + columns - 1) / columns;
  int cellWidth = 1;
  int cellHeight = 1;
  for (const Picture& picture : pictures) {
    cellWidth = std::max(cellWidth, picture.image->width());
    cellHeight = std::max(cellHeight, picture.image->height());
  }
  cellHeight += nameHeight;

  const int width = gap + columns * (cellWidth + gap);
  const int height = titleHeight + gap + rows * (cellHeight + gap);
  auto sheet = std::make_unique<platform::Surface>(width, height);
  sheet->fill(background);
  write(sheet->dc(), title, RECT{gap, 4, width - gap, titleHeight + 4}, titleInk);

  for (int i = 0; i < count; ++i) {
    const platform::Surface& image = *pictures[static_cast<std::size_t>(i)].image;
    const int x = gap + (i % columns) * (cellWidth + gap);
    const int y = titleHeight + gap + (i / columns) * (cellHeight + gap);
    BitBlt(sheet->dc(), x, y, image.width(), image.height(), image.dc(), 0, 0, SRCCOPY);
    // The name follows its own picture's height, so under a picture shorter than the cell it sits
    // higher than its neighbours'.
    const int nameTop = y + image.height();
    write(sheet->dc(), baseName(pictures[static_cast<std::size_t>(i)].name),
          RECT{x, nameTop, x + cellWidth, nameTop + nameHeight}, nameInk);
  }
  return sheet;
}

}  // namespace panel
