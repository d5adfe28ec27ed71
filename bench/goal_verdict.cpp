#include "bench/goal_verdict.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace proxabench {
namespace {

// A ratio that is no number is said so in words: C libraries spell nan and
// inf each their own way.
std::string missedGoal(const GoalResult& goal) {
  char ratio[32] = "no ratio";
  // One decimal more than the limit gets, so a near miss shows: 1.104 against 1.10 would read as
  // 1.10 at two.
  if (std::isfinite(goal.ratio)) std::snprintf(ratio, sizeof ratio, "%.3f", goal.ratio);
  char limit[32];
  std::snprintf(limit, sizeof limit, "%.2f", goal.limit);
  return goal.name + " (" + ratio + ", goal <= " + limit + ")";
}

std::string goalCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " goal" : " goals"); }

std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += "  " + item + "\n";
  return text;
}

}  // namespace

double median(Series values) {
  if (values.empty()) return 0;
  const std::size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
  double result = values[middle];
  if (values.size() % 2 == 0) {
    result = (*std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle)) + result) / 2;
  }
  return result;
}

Comparison pairRounds(const Series& measured, const Series& baseline, double measuredScale) {
  Comparison result;
  const std::size_t rounds = std::min(measured.size(), baseline.size());
  result.rounds = static_cast<int>(rounds);
  Series scaled, ratios;
  for (std::size_t i = 0; i < rounds; ++i) {
    scaled.push_back(measured[i] * measuredScale);
    ratios.push_back(scaled.back() / baseline[i]);
  }
  result.measuredNs = median(scaled);
  result.baselineNs = median(Series(baseline.begin(), baseline.begin() + static_cast<std::ptrdiff_t>(rounds)));
  // No rounds: no ratio, which misses.
  result.pairedRatio = rounds == 0 ? std::nan("") : median(ratios);
  return result;
}

GoalResult judged(const std::string& name, const Comparison& comparison, double limit) {
  return {name, comparison.pairedRatio, limit};
}

Verdict judge(const std::vector<GoalResult>& goals, const std::vector<std::string>& failedChecks) {
  std::vector<std::string> missed;
  for (const GoalResult& goal : goals) {
    if (!goal.met()) missed.push_back(missedGoal(goal));
  }
  Verdict verdict;
  if (!failedChecks.empty()) {
    verdict.exitStatus = 1;
    verdict.closing = "FAILED, and not for timing (a rerun will not mend it):\n" + listed(failedChecks);
  }
  if (missed.empty()) {
    // Appended, because failed checks may already stand in the text, and the status they set stays
    // 1; an empty list of goals gives "all 0 goals met".
    verdict.closing += "all " + goalCount(goals.size()) + " met\n";
  } else {
    verdict.exitStatus = 1;
    verdict.closing += std::to_string(missed.size()) + " of " + goalCount(goals.size()) + " MISSED:\n" +
                       listed(missed) +
                       "timings on a shared machine are noisy: rerun to confirm before looking for a cause\n";
  }
  return verdict;
}

}  // namespace proxabench
