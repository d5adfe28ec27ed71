// The session's commands on the host's clock: pausing, running again, time
// acceleration and the MFD refresh interval. Frames run by the clock; each
// display redraws on its own timer.
#include <cstdio>
#include <string>

#include "standin/frame_clock.h"
#include "tools/panel_session.h"

namespace panel {
namespace {

// "0.5 s", "10x": the value in its short form, then its unit.
std::string withUnit(double value, const char* unit) {
  char text[48];
  std::snprintf(text, sizeof text, "%g%s", value, unit);
  return text;
}

std::string seconds(double value) { return withUnit(value, " s"); }
std::string times(double value) { return withUnit(value, "x"); }

}  // namespace

Outcome Session::pause() {
  host_->setPaused(true);
  told() << "paused at " << seconds(host_->simTime()) << " of simulation time\n";
  return {};
}

Outcome Session::resume() {
  host_->setPaused(false);
  told() << "running at " << times(host_->timeAcceleration()) << "\n";
  return {};
}

Outcome Session::warp(const Command& command) {
  using standin::FrameClock;
  if (!host_->setTimeAcceleration(command.value)) {
    return failed("time acceleration is " + times(FrameClock::minWarp) + " to " + times(FrameClock::maxWarp) +
                  ", not " + times(command.value));
  }
  told() << "time acceleration " << times(command.value) << (host_->paused() ? ", paused" : "") << "\n";
  return {};
}

Outcome Session::refresh(const Command& command) {
  using standin::FrameClock;
  if (!host_->setRefreshInterval(command.value)) {
    return failed("the refresh interval is " + seconds(FrameClock::minRefreshInterval) + " to " +
                  seconds(FrameClock::maxRefreshInterval) + ", not " + seconds(command.value));
  }
  told() << "MFDs redraw every " << seconds(command.value) << " of simulation time\n";
  return {};
}

}  // namespace panel
