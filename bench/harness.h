// The timing harness: every case times the library's operation and a lean anchor that computes
// the same result, repetition by repetition in the same run, and is judged by their ratio and by
// how its time grows with the size.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Times the part of one repetition between Start and Stop; a repetition may start and stop
// several times, and only the time inside counts.
class Stopwatch {
 public:
  Stopwatch();
  // Starts timing (again) from now.
  void Start();
  // Adds the time since the last Start to this repetition's total.
  void Stop();
  // Forgets the total, for the next repetition.
  void Reset() { m_total = 0; }
  // The timed total of this repetition in seconds.
  double Seconds() const;

 private:
  LARGE_INTEGER m_frequency;
  LARGE_INTEGER m_started;
  long long m_total = 0;
};

// A goal on growth: the time of one operation at `to` is at most (to / from) ^ maxExponent times
// that at `from` (1 is linear growth of the time per operation, 0 constant).
struct GrowthGoal {
  int from;
  int to;
  double maxExponent;
};

// One measured operation at several sizes. `run` is called once per repetition (counted from 0)
// and size: it prepares its data untimed, times the library's operations on `project` and the
// anchor's on `anchor` (in turn, see InTurn), checks both results untimed and answers false
// when either is not what it should be (which fails the run).
struct BenchCase {
  std::string name;      // short name in the table
  std::string what;      // what the library does in one operation
  std::string anchor;    // how the anchor computes the same result
  std::string sizeName;  // what a size counts
  std::vector<int> sizes;
  double maxRatio;  // goal on project time / anchor time at every size; 0: none
  std::vector<GrowthGoal> growth;
  int repetitions;                   // at most, per size
  std::function<int(int size)> ops;  // operations one repetition times at `size`
  std::function<bool(int size, int repetition, Stopwatch& project, Stopwatch& anchor)> run;
};

// Runs the two halves of a repetition one after the other, each timing itself and checking its
// own result: the anchor first in even repetitions, the library first in odd ones, so that
// neither always meets the heap and the caches as the other left them. True when both results
// were right.
template <class Anchor, class Project>
bool InTurn(int repetition, Anchor anchor, Project project) {
  if (repetition % 2 == 0) {
    const bool anchorRight = anchor();
    return project() && anchorRight;
  }
  const bool projectRight = project();
  return anchor() && projectRight;
}

// How long the harness repeats: at least `minRepetitions` per size (fewer only when one
// repetition takes longer than the budget), more while the size has used less than
// `secondsPerSize`, at most the case's own repetitions.
struct RunLimits {
  int minRepetitions;
  double secondsPerSize;
};

// Goals counted over a run, and the cases whose results were not what they should be.
struct GoalTally {
  int goals = 0;
  int met = 0;
  int failedCases = 0;
};

// Runs every case in order and prints, per case and size, the median times of one operation of
// the library and of the anchor, their ratio (the median of the ratios of the repetitions), the
// goal and the growth exponent from the size before; then each growth goal. Counts the goals
// and the failed cases into `tally`.
void RunCases(const std::vector<BenchCase>& cases, const RunLimits& limits, GoalTally& tally);
// Prints the failed cases, if any, and how many goals are met ("N of M goals met").
void PrintTally(const GoalTally& tally);
