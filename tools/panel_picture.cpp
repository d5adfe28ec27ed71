#include "tools/panel_picture.h"

#include <algorithm>

#include "tools/text_fit.h"

namespace panel {
namespace {

using platform::Pixel;
using platform::Surface;

constexpr int margin = 10;  // bezel edge to the buttons, and above the display
constexpr int capWidth = 26;
constexpr int labelGap = 4;  // button to label, label to glass
constexpr int labelWidth = 44;
constexpr int rim = 4;  // black rim of the glass
constexpr int captionHeight = 24;
// Comes to 92 pixels on each side: 10 + 26 + 4 + 44 + 4 + 4. Both columns in panelLayout are
// placed from the same parts, so a new part has to be added there as well.
constexpr int sideWidth = margin + capWidth + labelGap + labelWidth + labelGap + rim;

constexpr Pixel bezel = 0x2E3034;
constexpr Pixel bezelLight = 0x4A4D53;
constexpr Pixel bezelDark = 0x1A1B1E;
constexpr Pixel glassRim = 0x050505;
constexpr Pixel capOutline = 0x101113;
constexpr Pixel capFace = 0x585B61;
constexpr Pixel capLight = 0x868A91;
constexpr Pixel capShadow = 0x35373B;
constexpr Pixel captionBand = 0x141518;

void fillBox(Surface& surface, const Box& box, Pixel colour) {
  surface.fillRect(box.left, box.top, box.right, box.bottom, colour);
}

Box inset(const Box& box, int by) { return {box.left + by, box.top + by, box.right - by, box.bottom - by}; }

void drawCap(Surface& surface, const Box& cap) {
  fillBox(surface, cap, capOutline);
  // Leaves one pixel of the outline showing all round.
  const Box face = inset(cap, 1);
  fillBox(surface, face, capFace);
  surface.fillRect(face.left, face.top, face.right, face.top + 2, capLight);
  surface.fillRect(face.left, face.bottom - 2, face.right, face.bottom, capShadow);
}

// A screw head in each corner of the bezel.
void drawScrews(Surface& surface, int width, int bezelBottom) {
  const int size = 6;
  const int points[4][2] = {
      {4, 4}, {width - 4 - size, 4}, {4, bezelBottom - 4 - size}, {width - 4 - size, bezelBottom - 4 - size}};
  for (const auto& p : points) {
    surface.fillRect(p[0], p[1], p[0] + size, p[1] + size, bezelDark);
    surface.fillRect(p[0] + 1, p[1] + 2, p[0] + size - 1, p[1] + 4, bezelLight);
  }
}

void writeText(HDC dc, const std::string& text, const Box& box, COLORREF ink, UINT format) {
  if (text.empty()) return;
  SetTextColor(dc, ink);
  SetBkMode(dc, TRANSPARENT);
  RECT area{box.left, box.top, box.right, box.bottom};
  // DT_VCENTER takes effect only together with DT_SINGLELINE. The transparent background set above
  // lets the bezel or caption band show between the letters.
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area, format | DT_SINGLELINE | DT_VCENTER);
}

}  // namespace

PanelLayout panelLayout(int displayWidth, int displayHeight) {
  PanelLayout layout;
  // At least one pixel each way, so an empty display still gives a valid layout. A display of
  // 256x256 gives a picture 440 wide and 308 high, of which the bezel takes the upper 284.
  const int w = std::max(1, displayWidth);
  const int h = std::max(1, displayHeight);
  layout.width = w + 2 * sideWidth;
  const int bezelBottom = margin + rim + h + rim + margin;
  layout.height = bezelBottom + captionHeight;
  layout.display = {sideWidth, margin + rim, sideWidth + w, margin + rim + h};
  layout.caption = {0, bezelBottom, layout.width, layout.height};

  for (int row = 0; row < buttonCount / 2; ++row) {
    // The same rows as the remote display's button spacing: sixths of the height.
    const int top = layout.display.top + h * row / 6;
    // Multiplying before dividing spreads the remainder over the rows: a height of 256 puts the
    // bounds at 0, 42, 85 and so on to exactly 256, and each row ends where the next begins.
    const int bottom = layout.display.top + h * (row + 1) / 6;
    const int centre = (top + bottom) / 2;
    // Caps are 22 high where the row leaves room and shrink on small displays, but not below 8: at
    // a height of 64 the first row is 10 high, which would leave only 2.
    const int capHeight = std::max(8, std::min(22, bottom - top - 8));
    const int capTop = centre - capHeight / 2;
    const int capBottom = capTop + capHeight;

    const int leftCap = margin;
    const int rightCap = layout.width - margin - capWidth;
    layout.buttons[row] = {leftCap, capTop, leftCap + capWidth, capBottom};
    // The right column holds buttons 6 to 11, level with 0 to 5 on the left.
    layout.buttons[row + 6] = {rightCap, capTop, rightCap + capWidth, capBottom};
    const int leftLabel = leftCap + capWidth + labelGap;
    const int rightLabel = rightCap - labelGap - labelWidth;
    layout.labels[row] = {leftLabel, top, leftLabel + labelWidth, bottom};
    layout.labels[row + 6] = {rightLabel, top, rightLabel + labelWidth, bottom};
  }
  return layout;
}

namespace {

// The bezel, the glass with the display in it, and the buttons with their
// labels, into a picture at least as high as the bezel.
void drawBezel(Surface& s, const PanelLayout& layout, const Surface& display, const Labels& labels) {
  // The caption starts where the bezel ends, so this holds for a picture without a caption too.
  const int bezelBottom = layout.caption.top;

  s.fill(bezel);
  s.fillRect(0, 0, layout.width, 2, bezelLight);
  s.fillRect(0, 0, 2, bezelBottom, bezelLight);
  s.fillRect(0, bezelBottom - 2, layout.width, bezelBottom, bezelDark);
  s.fillRect(layout.width - 2, 0, layout.width, bezelBottom, bezelDark);
  drawScrews(s, layout.width, bezelBottom);

  // A negative inset grows the box by the rim. It is filled across the whole glass, so it has to
  // come before the display is copied in.
  fillBox(s, inset(layout.display, -rim), glassRim);
  // Copied pixel for pixel without scaling, so the layout must have been made for this display's
  // size.
  BitBlt(s.dc(), layout.display.left, layout.display.top, display.width(), display.height(), display.dc(), 0, 0,
         SRCCOPY);

  for (int i = 0; i < buttonCount; ++i) {
    drawCap(s, layout.buttons[i]);
    writeText(s.dc(), labels[static_cast<std::size_t>(i)], layout.labels[i], labelInk, DT_CENTER);
  }
}

}  // namespace

std::unique_ptr<Surface> drawPanel(const Surface& display, const Labels& labels, const std::string& caption) {
  const PanelLayout layout = panelLayout(display.width(), display.height());
  auto picture = std::make_unique<Surface>(layout.width, layout.height);
  Surface& s = *picture;
  drawBezel(s, layout, display, labels);

  fillBox(s, layout.caption, captionBand);
  s.fillRect(0, layout.caption.top, layout.width, layout.caption.top + 1, glassRim);
  Box text = layout.caption;
  text.left += 10;
  text.right -= 10;
  // A caption longer than the strip is shortened, not cut at its edge.
  writeText(s.dc(), shortenedToFit(caption, text.right - text.left), text, captionInk, DT_LEFT);
  return picture;
}

std::unique_ptr<Surface> drawPanelWithoutCaption(const Surface& display, const Labels& labels) {
  const PanelLayout layout = panelLayout(display.width(), display.height());
  // Ends at the caption's top, so a 256x256 display gives a picture 284 high instead of 308.
  auto picture = std::make_unique<Surface>(layout.width, layout.caption.top);
  drawBezel(*picture, layout, display, labels);
  return picture;
}

}  // namespace panel
