// The bench's closing verdict: from the rounds of each comparison, its paired
// ratio; from the goals met and missed, and the checks that do not hold, the
// last line it prints and its exit status. Nothing here times anything.
#pragma once

#include <string>
#include <vector>

namespace proxabench {

using Series = std::vector<double>;

// A measurement against its baseline, timed in the same rounds.
struct Comparison {
  int rounds = 0;
  double measuredNs = 0;  // median time of one call
  double baselineNs = 0;
  // The median of the rounds' own ratios, each round's measurement over the
  // baseline of that round: what a goal judges. A slow spell of the machine
  // falls on both halves of a round, not on one median alone.
  double pairedRatio = 0;
  double ratioOfMedians() const { return measuredNs / baselineNs; }
};

double median(Series values);
// Round i of `measured` (scaled) is paired with round i of `baseline`.
Comparison pairRounds(const Series& measured, const Series& baseline, double measuredScale = 1);

struct GoalResult {
  std::string name;
  double ratio = 0;
  double limit = 0;
  // A ratio that is no number, or endless (a baseline of no time), misses.
  bool met() const { return ratio <= limit; }
};

// A comparison judged by its paired ratio.
GoalResult judged(const std::string& name, const Comparison& comparison, double limit);

struct Verdict {
  int exitStatus = 0;
  std::string closing;  // whole lines: any failed checks, then the goals
};

// Checks are what the figures rest on (records that add up, blocks that came
// back): a failed one is a fault, not noise.
Verdict judge(const std::vector<GoalResult>& goals, const std::vector<std::string>& failedChecks);

}  // namespace proxabench
