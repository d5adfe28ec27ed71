// The loaded module's image, read as the loader mapped it: where it lies,
// and the names it exports.
#pragma once

#include <stdint.h>

#include "system_api.h"

class ModuleImage {
 public:
  static constexpr int kMaxNames = 32;

  ModuleImage() = default;
  explicit ModuleImage(HMODULE module);

  bool contains(const void* address) const;
  // The decorated name in the run-time type record before the object's
  // dispatch table, as dynamic_cast reads it; null when the table lies
  // outside this image or no such record is there.
  const char* typeNameOf(const void* object) const;
  int exportCount() const { return exportCount_; }
  const char* exportName(int index) const { return exports_[index]; }

 private:
  uintptr_t begin_ = 0;
  uintptr_t end_ = 0;
  const char* exports_[kMaxNames] = {};
  int exportCount_ = 0;
};
