// Our own timing of the mode, for both builds: under Wine it times the real
// module library with the real GDI, where Google Benchmark is not available.
//   proxa_timing [ROUNDS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/measurements.h"

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 101;
  std::string error;
  proxabench::Comparison repaint, frame;
  if (!proxabench::compareRepaint(rounds, 200, &repaint, &error) ||
      !proxabench::compareFrame(rounds, 20, &frame, &error)) {
    std::fprintf(stderr, "proxa_timing: %s\n", error.c_str());
    return 1;
  }
  proxabench::printComparison("repaint of a 256x256 mirror", "repaint ratio (mirror / bare BitBlt+DrawTextA)",
                              repaint, proxabench::kRepaintGoal);
  proxabench::printComparison("frame with one mirror open", "frame ratio (after 10000 openings / fresh)", frame,
                              proxabench::kFrameGoal);
  return 0;
}
