// The host's clock: simulation time and real time as the frames advance
// them, time acceleration and pause, and the rule of the displays' redraw
// timers.
#pragma once

#include "standin/host_line.h"

namespace standin {

class FrameClock {
 public:
  // Real seconds a frame lasts until set otherwise: 10 frames a second.
  static constexpr double defaultFrameLength = 0.1;
  // The options offer refresh intervals of 0.01 to 2 s.
  static constexpr double minRefreshInterval = 0.01;
  static constexpr double maxRefreshInterval = 2.0;
  // Displays redraw at most 10 times a second of real time.
  static constexpr double minRealRedrawGap = 0.1;
  // Time acceleration from a tenth to 100,000 times.
  static constexpr double minWarp = 0.1;
  static constexpr double maxWarp = 100000.0;

  explicit FrameClock(HostLine line) : refreshInterval_(defaultRedrawInterval(line)) {}

  double simTime() const { return simTime_; }
  double realTime() const { return realTime_; }
  // The modified Julian date of the frame's start.
  double mjd() const { return 51544.5 + simTime_ / 86400.0; }
  // Simulation seconds the current frame advances: none while paused.
  double simStep() const { return paused_ ? 0.0 : frameLength_ * warp_; }
  void advance() {
    simTime_ += simStep();
    realTime_ += frameLength_;
  }

  double frameLength() const { return frameLength_; }
  double warp() const { return warp_; }
  bool paused() const { return paused_; }
  double refreshInterval() const { return refreshInterval_; }
  // False, changing nothing, outside what the host allows.
  bool setFrameLength(double seconds);
  bool setWarp(double factor);
  bool setRefreshInterval(double seconds);
  void setPaused(bool paused) { paused_ = paused; }

 private:
  double simTime_ = 0;
  double realTime_ = 0;
  double frameLength_ = defaultFrameLength;
  double warp_ = 1.0;
  bool paused_ = false;
  double refreshInterval_;
};

// One display's redraw timer: at most once per refresh interval of
// simulation time and once per tenth of a second of real time, none while
// paused, and at the next update whatever the timer says once invalidated.
class RedrawTimer {
 public:
  // The display redraws at its next update; the timer starts again there.
  void invalidate() { invalidated_ = true; }
  bool invalidated() const { return invalidated_; }
  // Whether the display redraws at this update; when it does, its timer
  // starts again from the clock's time.
  bool dueAt(const FrameClock& clock);

 private:
  // A display object just opened has drawn nothing yet: it redraws at its
  // first update.
  bool invalidated_ = true;
  double lastSimTime_ = 0;
  double lastRealTime_ = 0;
};

}  // namespace standin
