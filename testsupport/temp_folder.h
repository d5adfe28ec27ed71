// A folder of its own under the system's temporary folder, made empty and
// removed with all it holds at the end.
#pragma once

#include <string>

namespace testsupport {

class TempFolder {
 public:
  // The name tells whose it is (say, the test's name); a random part keeps
  // programs that run at the same time apart.
  explicit TempFolder(const std::string& name);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // A file in the folder, with '/' between.
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace testsupport
