// The bench's closing verdict: from the goals met and missed, and the checks
// that do not hold, the last line it prints and its exit status. Nothing here
// times anything.
#pragma once

#include <string>
#include <vector>

namespace proxabench {

struct GoalResult {
  std::string name;
  double ratio = 0;
  double limit = 0;
  // A ratio that is no number, or endless (a baseline of no time), misses.
  bool met() const { return ratio <= limit; }
};

struct Verdict {
  int exitStatus = 0;
  std::string closing;  // whole lines: any failed checks, then the goals
};

// Checks are what the figures rest on (records that add up, blocks that came
// back): a failed one is a fault, not noise.
Verdict judge(const std::vector<GoalResult>& goals, const std::vector<std::string>& failedChecks);

}  // namespace proxabench
