// The bench's closing verdict: the goals it names as missed, what it says of
// them and of failed checks, and the exit status that fails `make bench`.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bench/goal_verdict.h"

namespace proxatest {
namespace {

using proxabench::GoalResult;

// Runs judge over a table of goal results and failed checks and compares the exit status and the
// whole closing text. The texts are matched exactly, so a change of wording, order or line breaks
// in judge has to be made here too. This sentence ends the closing text whenever a goal is missed.
const std::string noise = "timings on a shared machine are noisy: rerun to confirm before looking for a cause\n";
// Opens the closing text when a check failed, ahead of the goals.
const std::string fault = "FAILED, and not for timing (a rerun will not mend it):\n";

// A goal is written as name, ratio and limit: 1.2354 against 1.20 is a miss, shown as 1.235 and
// 1.20. A NaN compares false with any limit, so its row makes sure it is not taken for a goal met.
struct VerdictCase {
  const char* label;
  std::vector<GoalResult> goals;
  std::vector<std::string> failedChecks;
  int exitStatus;
  std::string closing;
};

// clang-format off
const VerdictCase verdictCases[] = {
  {"all met", {{"repaint", 1.021, 1.10}, {"openings", 0.996, 1.05}}, {}, 0, "all 2 goals met\n"},
  {"a ratio on its limit is met", {{"scene", 12, 12}}, {}, 0, "all 1 goal met\n"},
  {"one missed", {{"repaint", 1.021, 1.10}, {"frame, 32x32", 1.2354, 1.20}}, {}, 1, "1 of 2 goals MISSED:\n  frame, 32x32 (1.235, goal <= 1.20)\n" + noise},
  {"each missed one named", {{"frame", 1.3, 1.2}, {"repaint", 1.0, 1.1}, {"VESSEL line", 3.6, 3.5}}, {}, 1, "2 of 3 goals MISSED:\n  frame (1.300, goal <= 1.20)\n  VESSEL line (3.600, goal <= 3.50)\n" + noise},
  {"a ratio that is no number misses", {{"repaint", std::nan(""), 1.10}}, {}, 1, "1 of 1 goal MISSED:\n  repaint (no ratio, goal <= 1.10)\n" + noise},
  {"an endless ratio misses", {{"frame", HUGE_VAL, 1.2}}, {}, 1, "1 of 1 goal MISSED:\n  frame (no ratio, goal <= 1.20)\n" + noise},
  {"a failed check fails with every goal met", {{"repaint", 1.0, 1.1}}, {"blocks lost"}, 1, fault + "  blocks lost\nall 1 goal met\n"},
  {"failed checks come before missed goals", {{"frame", 1.3, 1.2}}, {"records", "2 misuses"}, 1, fault + "  records\n  2 misuses\n1 of 1 goal MISSED:\n  frame (1.300, goal <= 1.20)\n" + noise},
};
// clang-format on

TEST(BenchVerdictTest, NamesTheMissedGoalsAndFailsTheRun) {
  for (const VerdictCase& row : verdictCases) {
    SCOPED_TRACE(row.label);
    const proxabench::Verdict verdict = proxabench::judge(row.goals, row.failedChecks);
    // EXPECT rather than ASSERT, so one wrong row does not hide the rest.
    EXPECT_EQ(verdict.exitStatus, row.exitStatus);
    EXPECT_EQ(verdict.closing, row.closing);
  }
}

// Each round's measurement is paired with its own baseline: a slow spell of
// the machine inflates both halves of its round. The medians of the two
// halves, taken apart, pair rounds that were not timed together.
struct RoundsCase {
  const char* label;
  proxabench::Series measured, baseline;  // round i of each timed together
  double limit;
  double ofMedians, paired;
  std::string closing;
};

// clang-format off
const RoundsCase roundsCases[] = {
  {"a slow spell meets on medians, misses paired", {100, 200, 300}, {90, 250, 200}, 1.10, 1.000, 1.111, "1 of 1 goal MISSED:\n  scene (1.111, goal <= 1.10)\n" + noise},
  {"a slow spell misses on medians, meets paired", {100, 300, 200}, {100, 150, 290}, 1.10, 1.333, 1.000, "all 1 goal met\n"},
  {"steady rounds agree",                           {110, 220, 330}, {100, 200, 300}, 1.10, 1.100, 1.100, "all 1 goal met\n"},
  {"an even count takes the middle two's mean",     {100, 100, 300, 300}, {100, 50, 100, 300}, 1.50, 2.000, 1.500, "all 1 goal met\n"},
  {"no rounds misses",                              {}, {}, 1.10, std::nan(""), std::nan(""), "1 of 1 goal MISSED:\n  scene (no ratio, goal <= 1.10)\n" + noise},
};
// clang-format on

TEST(BenchVerdictTest, JudgesTheMedianOfTheRoundsOwnRatios) {
  for (const RoundsCase& row : roundsCases) {
    SCOPED_TRACE(row.label);
    const proxabench::Comparison comparison = proxabench::pairRounds(row.measured, row.baseline);
    EXPECT_EQ(comparison.rounds, static_cast<int>(row.measured.size()));
    if (std::isnan(row.paired)) {
      EXPECT_TRUE(std::isnan(comparison.pairedRatio));
    } else {
      EXPECT_NEAR(comparison.ratioOfMedians(), row.ofMedians, 0.0005);
      EXPECT_NEAR(comparison.pairedRatio, row.paired, 0.0005);
    }
    const proxabench::Verdict verdict = proxabench::judge({proxabench::judged("scene", comparison, row.limit)}, {});
    EXPECT_EQ(verdict.closing, row.closing);
  }
}

}  // namespace
}  // namespace proxatest
