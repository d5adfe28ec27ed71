// Every picture of a session side by side in rows, each with its name under
// it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace panel {

struct Picture {
  std::string name;  // the file it was written to
  std::unique_ptr<platform::Surface> image;
};

// At least one picture; the title goes above the grid.
std::unique_ptr<platform::Surface> drawContactSheet(const std::vector<Picture>& pictures, const std::string& title);

}  // namespace panel
