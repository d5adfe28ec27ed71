// Reading a PNG file back, to see what a user would see in it.
#pragma once

#include <string>
#include <vector>

#include "platform/surface.h"

namespace testsupport {

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<platform::Pixel> pixels;  // 0x00RRGGBB, rows top-down

  platform::Pixel pixel(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

// False with a message naming the file when it is no PNG that can be read.
bool readPng(const std::string& path, PngImage& out, std::string* error);

}  // namespace testsupport
