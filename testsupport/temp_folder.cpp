/*
 * Makes a folder on construction and deletes it on destruction.
 */
#include "testsupport/temp_folder.h"

#include <filesystem>
#include <random>

namespace testsupport {

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& name) {
  std::string safe = name;
  for (char& c : safe) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    // Separators go too: "a/b c" becomes "a_b_c", a single folder name.
    if (!plain) c = '_';
  }
  std::random_device random;
  const fs::path folder = fs::temp_directory_path() / ("proxa-" + safe + "-" + std::to_string(random() % 1000000));
  fs::remove_all(folder);
  fs::create_directories(folder);
  path_ = folder.generic_string();
}

TempFolder::~TempFolder() {
  // With an error code the removal does not throw on a file still in use.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace testsupport
