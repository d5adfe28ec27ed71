// What a fuzz target watches of a host that serves one input after another
// for the whole run: how many times a module's mode was asked to open. It
// keeps nothing that grows with the calls, so it is never reset. (Misuses
// go to the host's misuse sink, which ends the run.)
#pragma once

#include <string_view>

#include "standin/host_observer.h"

namespace testsupport {

class RunWatch : public standin::HostObserver {
 public:
  void displayEvent(std::string_view what) override {
    // The request the host sends first to open a module's mode.
    if (what == "message 4") ++modeOpenings_;
  }

  long long modeOpenings() const { return modeOpenings_; }

 private:
  long long modeOpenings_ = 0;
};

}  // namespace testsupport
