// Runs the benchmark cases, pairs each repetition of the library with one of its anchor, and
// prints the ratios, the growth and the goals.
#include "bench/harness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

Stopwatch::Stopwatch() {
  QueryPerformanceFrequency(&m_frequency);
  m_started.QuadPart = 0;
}

void Stopwatch::Start() { QueryPerformanceCounter(&m_started); }

void Stopwatch::Stop() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  // The span is added as whole ticks, so many short spans accumulate without rounding. Each Stop
  // needs its own Start, because m_started is not cleared and a second Stop would count the
  // earlier span again.
  m_total += now.QuadPart - m_started.QuadPart;
}

double Stopwatch::Seconds() const {
  return static_cast<double>(m_total) / static_cast<double>(m_frequency.QuadPart);
}

namespace {

// The values are taken by copy because sorting would disturb the caller's order. An even count
// averages the middle two: 1, 2, 4, 8 gives 3.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// What one size gave: medians per operation, and the median of the paired ratios.
struct SizeResult {
  int size;
  int repetitions;
  double project;  // seconds per operation
  double anchor;
  double ratio;
  bool ok;
};

SizeResult MeasureSize(const BenchCase& bench, int size, const RunLimits& limits) {
  std::vector<double> project, anchor, ratios;
  bool ok = true;
  Stopwatch projectWatch, anchorWatch, wall;
  wall.Start();
  for (int rep = 0; rep < bench.repetitions; ++rep) {
    projectWatch.Reset();
    anchorWatch.Reset();
    if (!bench.run(size, rep, projectWatch, anchorWatch)) ok = false;
    project.push_back(projectWatch.Seconds());
    anchor.push_back(anchorWatch.Seconds());
    if (anchorWatch.Seconds() > 0) ratios.push_back(projectWatch.Seconds() / anchorWatch.Seconds());
    // The total only advances in Stop, so the wall watch is stopped to bring it up to date and
    // restarted at once. It also covers the untimed preparation and checks.
    wall.Stop();
    const double spent = wall.Seconds();
    wall.Start();
    const int done = rep + 1;
    // With a minimum of 3 and a budget of 1 s, a size ends after the third repetition once 1 s is
    // spent, but a first repetition of 3 s ends it immediately.
    if (done >= limits.minRepetitions && spent >= limits.secondsPerSize) break;
    // A repetition longer than the whole budget is not repeated to the minimum.
    if (spent >= limits.secondsPerSize * limits.minRepetitions) break;
  }
  const double ops = std::max(1, bench.ops(size));
  // The ratio is the median of the paired ratios, not the quotient of the medians, so a slow spell
  // that hits both halves of a pair largely cancels. Pairs 10/5, 30/10 and 12/4 give 3, whereas
  // the medians 12 and 5 would give 2.4.
  return {size, static_cast<int>(project.size()), Median(project) / ops, Median(anchor) / ops,
          Median(ratios), ok};
}

// A time in the unit that keeps it readable.
std::string Readable(double seconds) {
  char text[32];
  if (seconds >= 1) {
    snprintf(text, sizeof text, "%.2f s", seconds);
  } else if (seconds >= 1e-3) {
    snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
  } else if (seconds >= 1e-6) {
    snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
  } else {
    snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
  }
  return text;
}

// Solves to = from * (size ratio) ^ x for x: 2 us at size 36 and 8 us at 144 give log 4 / log 4 =
// 1. The guard avoids the logarithm of zero and a division by zero for equal sizes.
double Exponent(const SizeResult& from, const SizeResult& to) {
  if (from.project <= 0 || to.project <= 0 || from.size == to.size) return 0;
  return std::log(to.project / from.project) /
         std::log(static_cast<double>(to.size) / static_cast<double>(from.size));
}

// The pointer leads into the vector and holds only until it grows, so RunCase looks sizes up after
// the last result is stored.
const SizeResult* AtSize(const std::vector<SizeResult>& results, int size) {
  for (const SizeResult& result : results) {
    if (result.size == size) return &result;
  }
  return nullptr;
}

void RunCase(const BenchCase& bench, const RunLimits& limits, GoalTally& tally) {
  printf("\n== %s: %s\n   anchor: %s\n", bench.name.c_str(), bench.what.c_str(),
         bench.anchor.c_str());
  printf("   %10s %5s %12s %12s %8s %8s %7s %7s\n", bench.sizeName.c_str(), "reps",
         "project/op", "anchor/op", "ratio", "goal", "", "growth");
  fflush(stdout);
  std::vector<SizeResult> results;
  bool ok = true;
  for (int size : bench.sizes) {
    const SizeResult result = MeasureSize(bench, size, limits);
    ok = ok && result.ok;
    char goal[16] = "";
    const char* verdict = "";
    if (bench.maxRatio > 0) {
      snprintf(goal, sizeof goal, "<=%.2f", bench.maxRatio);
      const bool met = result.ratio <= bench.maxRatio;
      verdict = met ? "met" : "MISSED";
      ++tally.goals;
      if (met) ++tally.met;
    }
    char growth[16] = "";
    // The result is appended only after its row is printed, so back() is still the previous size
    // here.
    if (!results.empty()) snprintf(growth, sizeof growth, "%.2f", Exponent(results.back(), result));
    printf("   %10d %5d %12s %12s %8.2f %8s %7s %7s%s\n", size, result.repetitions,
           Readable(result.project).c_str(), Readable(result.anchor).c_str(), result.ratio, goal,
           verdict, growth, result.ok ? "" : "  FAILED");
    fflush(stdout);
    results.push_back(result);
  }
  for (const GrowthGoal& goal : bench.growth) {
    const SizeResult* from = AtSize(results, goal.from);
    const SizeResult* to = AtSize(results, goal.to);
    if (!from || !to) continue;  // a quick run leaves the large sizes out
    const double exponent = Exponent(*from, *to);
    const bool met = exponent <= goal.maxExponent;
    ++tally.goals;
    if (met) ++tally.met;
    printf("   growth %d -> %d: exponent %.2f, goal <= %.2f %s\n", goal.from, goal.to, exponent,
           goal.maxExponent, met ? "met" : "MISSED");
  }
  // A case counts as failed once, however many of its sizes gave a wrong result.
  if (!ok) ++tally.failedCases;
}

}  // namespace

void RunCases(const std::vector<BenchCase>& cases, const RunLimits& limits, GoalTally& tally) {
  for (const BenchCase& bench : cases) RunCase(bench, limits, tally);
}

void PrintTally(const GoalTally& tally) {
  if (tally.failedCases) {
    printf("\n%d case(s) FAILED: a result was not what it should be\n", tally.failedCases);
  }
  printf("\n%d of %d goals met\n", tally.met, tally.goals);
  fflush(stdout);
}
