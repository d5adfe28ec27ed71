// What the fuzz targets share: how a target stops on a finding, a count of
// mode openings, a misuse sink that makes every misuse of the host a
// finding, and a host that keeps the module loaded for the whole run.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/loader.h"
#include "standin/host.h"

namespace fuzzing {

// A finding: the reason on standard error, then the abort that libFuzzer
// reports with the input.
[[noreturn]] inline void stop(const char* target, const char* why) {
  std::fprintf(stderr, "%s: %s\n", target, why);
  std::abort();
}

// The same with what the finding is about (the input, both sides of a
// comparison) on the lines before the reason.
[[noreturn]] inline void stop(const char* target, const char* why, const std::string& detail) {
  std::fprintf(stderr, "%s\n", detail.c_str());
  stop(target, why);
}

// Counts the module's mode openings over a run that serves one input after
// another; it keeps nothing that grows with the calls, so it is never reset.
class OpeningCounter final : public standin::HostObserver {
 public:
  void displayEvent(std::string_view what) override {
    // The request the host sends first to open a module's mode.
    if (what == "message 4") ++openings_;
  }
  long long openings() const { return openings_; }

 private:
  long long openings_ = 0;
};

// Stops at the first misuse the host reports, while the module's call is
// still on the stack.
class StopOnMisuse final : public standin::MisuseSink {
 public:
  explicit StopOnMisuse(const char* target) : target_(target) {}
  void misuse(const std::string& what) override { stop(target_, ("misuse: " + what).c_str()); }

 private:
  const char* target_;
};

// One host with the module loaded for the whole run, never destroyed (nor
// its sink): a fresh scene for each input costs far less than a fresh host.
inline standin::Host& hostWithModule(const char* target) {
  static standin::Host* kept = [target] {
    auto* made = new standin::Host(new StopOnMisuse(target));
    std::string error;
    if (!made->loadModule(platform::moduleBesideExecutable(), &error)) stop(target, error.c_str());
    return made;
  }();
  return *kept;
}

}  // namespace fuzzing
