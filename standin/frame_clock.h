// The simulation's time as the frames advance it.
#pragma once

namespace standin {

class FrameClock {
 public:
  static constexpr double step = 0.1;  // seconds of simulation time per frame

  double simTime() const { return simTime_; }
  // The modified Julian date of the frame's start.
  double mjd() const { return 51544.5 + simTime_ / 86400.0; }
  void advance() { simTime_ += step; }

 private:
  double simTime_ = 0;
};

}  // namespace standin
