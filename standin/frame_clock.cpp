// The clock's settings and the redraw timers' rule.
#include "standin/frame_clock.h"

namespace standin {
namespace {

// Times add up in steps of a tenth, which binary fractions do not hold
// exactly: a timer due at the interval must not miss it by a rounding.
constexpr double slack = 1e-9;

}  // namespace

bool FrameClock::setFrameLength(double seconds) {
  if (!(seconds > 0 && seconds <= 10)) return false;
  frameLength_ = seconds;
  return true;
}

bool FrameClock::setWarp(double factor) {
  if (!(factor >= minWarp - slack && factor <= maxWarp)) return false;
  warp_ = factor;
  return true;
}

bool FrameClock::setRefreshInterval(double seconds) {
  if (!(seconds >= minRefreshInterval - slack && seconds <= maxRefreshInterval + slack)) return false;
  refreshInterval_ = seconds;
  return true;
}

bool RedrawTimer::dueAt(const FrameClock& clock) {
  const bool timerRan = !clock.paused() && clock.simTime() - lastSimTime_ >= clock.refreshInterval() - slack &&
                        clock.realTime() - lastRealTime_ >= FrameClock::minRealRedrawGap - slack;
  if (!invalidated_ && !timerRan) return false;
  invalidated_ = false;
  lastSimTime_ = clock.simTime();
  lastRealTime_ = clock.realTime();
  return true;
}

}  // namespace standin
