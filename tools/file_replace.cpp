#include "tools/file_replace.h"

#include <filesystem>
#include <system_error>

namespace panel {

bool replaceFile(const std::string& path, const std::function<bool(const std::string&, std::string*)>& write,
                 std::string* error) {
  // Beside the target, so that the rename stays within one file system.
  const std::string temporary = path + ".partial";
  std::error_code ignored;
  if (!write(temporary, error)) {
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  std::error_code failed;
  std::filesystem::rename(temporary, path, failed);
  if (failed) {
    std::filesystem::remove(temporary, ignored);
    if (error) *error = "cannot write " + path + ": " + failed.message();
    return false;
  }
  return true;
}

bool replacePng(const standin::Surface& surface, const std::string& path, std::string* error) {
  return replaceFile(
      path,
      [&](const std::string& temporary, std::string* why) {
        // The message names the file asked for, not the temporary one.
        if (standin::writePng(surface, temporary)) return true;
        if (why) *why = "cannot write PNG file " + path;
        return false;
      },
      error);
}

}  // namespace panel
