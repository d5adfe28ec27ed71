// What a fuzz target watches of a host that serves one input after another
// for the whole run: the first misuse, which ends the run, and how many
// times a module's mode was asked to open. It keeps nothing that grows with
// the calls, so it is never reset.
#pragma once

#include <string>
#include <string_view>

#include "standin/host_observer.h"

namespace testsupport {

class RunWatch : public standin::HostObserver {
 public:
  void misuse(const std::string& what) override {
    if (!misused_) firstMisuse_ = what;
    misused_ = true;
  }
  void displayEvent(std::string_view what) override {
    // The request the host sends first to open a module's mode.
    if (what == "message 4") ++modeOpenings_;
  }

  bool misused() const { return misused_; }
  const std::string& firstMisuse() const { return firstMisuse_; }
  long long modeOpenings() const { return modeOpenings_; }

 private:
  bool misused_ = false;
  std::string firstMisuse_;
  long long modeOpenings_ = 0;
};

}  // namespace testsupport
