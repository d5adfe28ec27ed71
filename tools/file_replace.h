// Writing a file under a temporary name and renaming it into place, so that
// a file of that name is always either the old one or a complete new one.
#pragma once

#include <functional>
#include <string>

#include "standin/surface.h"

namespace panel {

// write(temporaryPath, error) makes the file; false leaves no trace.
bool replaceFile(const std::string& path, const std::function<bool(const std::string&, std::string*)>& write,
                 std::string* error);

bool replacePng(const standin::Surface& surface, const std::string& path, std::string* error);

}  // namespace panel
