// What the fuzz targets share: how a target stops on a finding, and a host
// that keeps the module loaded for the whole run.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/loader.h"
#include "standin/host.h"

namespace fuzzing {

// A finding: the reason on standard error, then the abort that libFuzzer
// reports with the input.
[[noreturn]] inline void stop(const char* target, const char* why) {
  std::fprintf(stderr, "%s: %s\n", target, why);
  std::abort();
}

// One host with the module loaded for the whole run, never destroyed: a
// fresh scene for each input costs far less than a fresh host.
inline standin::Host& hostWithModule(const char* target) {
  static standin::Host* kept = [target] {
    auto* made = new standin::Host;
    std::string error;
    if (!made->loadModule(platform::moduleBesideExecutable(), &error)) stop(target, error.c_str());
    return made;
  }();
  return *kept;
}

}  // namespace fuzzing
