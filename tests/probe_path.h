// Where the test build puts a probe library, beside the test program.
#pragma once

#include <string>

#include "platform/loader.h"

namespace proxatest {

inline std::string probePath(const char* library) {
#ifdef _WIN32
  return platform::executableFolder() + "\\probe_" + library + ".dll";
#else
  return platform::executableFolder() + "/probe_" + library + ".so";
#endif
}

}  // namespace proxatest
