// A picture of one MFD as it sits in a cockpit panel: the display in the
// middle of a bezel, six buttons down each side with their labels beside
// them, and a caption strip below (or none, for a picture on its own).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/surface.h"

namespace panel {

constexpr int buttonCount = 12;

// Right and bottom are exclusive.
struct Box {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct PanelLayout {
  int width = 0;
  int height = 0;
  Box display;
  // Buttons 0-5 down the left side, 6-11 down the right, top to bottom.
  std::array<Box, buttonCount> buttons;
  std::array<Box, buttonCount> labels;  // between each button and the display
  Box caption;
};

PanelLayout panelLayout(int displayWidth, int displayHeight);

// The ink of the button labels and of the caption.
constexpr COLORREF labelInk = RGB(232, 236, 210);
constexpr COLORREF captionInk = RGB(190, 196, 204);

using Labels = std::array<std::string, buttonCount>;

std::unique_ptr<platform::Surface> drawPanel(const platform::Surface& display, const Labels& labels,
                                             const std::string& caption);
// The same panel ending at the bezel: no caption strip, so its height is
// the layout's caption.top.
std::unique_ptr<platform::Surface> drawPanelWithoutCaption(const platform::Surface& display, const Labels& labels);

}  // namespace panel
