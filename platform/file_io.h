// Reading files and replacing them, for the stand-in host and the tools that
// use it, with messages that say why: "cannot read PATH: reason" and
// "cannot write PATH: reason", PATH as the caller gave it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/platform_api.h"

namespace platform {

// A file, or standard input, read piece by piece as it comes.
class PLATFORM_API InputFile {
 public:
  // A folder is refused; so is anything that cannot be opened.
  static std::unique_ptr<InputFile> open(const std::string& path, std::string* error);
  // Standard input, called name in messages.
  static std::unique_ptr<InputFile> standardInput(const std::string& name, std::string* error);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Up to size bytes; 0 at the end of the input or once reading failed.
  std::size_t read(char* buffer, std::size_t size);
  // "cannot read NAME: reason" once reading failed, else empty.
  const std::string& failure() const { return failure_; }

 private:
  InputFile(int descriptor, bool owned, std::string name);

  int descriptor_;
  bool owned_;
  std::string name_;
  std::string failure_;
};

// Files larger than this are refused rather than read into memory.
constexpr std::size_t largestFileRead = 64u << 20;

// The whole of a file, at most largestFileRead bytes.
PLATFORM_API bool readWholeFile(const std::string& path, std::string& content, std::string* error);

// Puts content in the file PATH so that PATH is at every moment either the
// old file or the whole new one, and a failure leaves nothing behind.
//
// The new content goes to a temporary file created exclusively, under a name
// of its own, in the target's folder, and is renamed over the target once
// written and flushed. A target that exists must be a regular file: a
// folder, device, FIFO or socket is refused. A symbolic link is followed:
// the file it points to is replaced (keeping its permissions) and the link
// stays as it was.
PLATFORM_API bool replaceFile(const std::string& path, std::string_view content, std::string* error);

}  // namespace platform
