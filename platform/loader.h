// Loading a module's library the way the host's loader does: the library's
// entry routine runs at load with the attach reason and at unload with the
// detach reason.
#pragma once

#include <memory>
#include <string>

#include "host/win32.h"
#include "platform/platform_api.h"

namespace platform {

class PLATFORM_API LoadedLibrary {
 public:
  // Null with a message when the library cannot be loaded or its entry
  // routine refuses.
  static std::unique_ptr<LoadedLibrary> open(const std::string& path, std::string* error);
  // Runs the entry routine's detach and unloads the library.
  ~LoadedLibrary();
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  HINSTANCE instance() const { return instance_; }
  // An export of the library itself, or null.
  void* symbol(const char* name) const;
  // Whether the address lies in the library's own image: its code, for one,
  // which goes when the library is unloaded.
  bool contains(const void* address) const;

 private:
  explicit LoadedLibrary(HINSTANCE instance) : instance_(instance) {}
  HINSTANCE instance_;
};

// The folder of the running program, for files that sit beside it.
PLATFORM_API std::string executableFolder();
// The module's library beside the running program.
PLATFORM_API std::string moduleBesideExecutable();

}  // namespace platform
