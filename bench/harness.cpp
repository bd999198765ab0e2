// Runs the benchmark cases and prints their table.
#include "bench/harness.h"

#include <algorithm>
#include <cstdio>

Stopwatch::Stopwatch() {
  QueryPerformanceFrequency(&m_frequency);
  m_started.QuadPart = 0;
}

void Stopwatch::Start() { QueryPerformanceCounter(&m_started); }

void Stopwatch::Stop() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  m_total += now.QuadPart - m_started.QuadPart;
}

double Stopwatch::Seconds() const {
  return static_cast<double>(m_total) / static_cast<double>(m_frequency.QuadPart);
}

namespace {

struct Result {
  double median;  // seconds per repetition
  double minimum;
  bool ok;
};

Result Measure(const BenchCase& bench) {
  std::vector<double> times;
  bool ok = true;
  Stopwatch watch;
  for (int rep = 0; rep < bench.repetitions; ++rep) {
    watch.Reset();
    if (!bench.run(watch)) ok = false;
    times.push_back(watch.Seconds());
  }
  if (times.empty()) return {0, 0, ok};
  std::sort(times.begin(), times.end());
  const size_t n = times.size();
  const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
  return {median, times.front(), ok};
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
    snprintf(text, sizeof text, "%.0f ns", seconds * 1e9);
  }
  return text;
}

}  // namespace

int RunCases(const std::vector<BenchCase>& cases) {
  std::vector<Result> results;
  for (const BenchCase& bench : cases) {
    printf("%-24s %s\n", bench.name.c_str(), bench.what.c_str());
    fflush(stdout);
    results.push_back(Measure(bench));
  }
  printf("\n%-24s %7s %5s %12s %12s %12s %12s\n", "case", "ops/rep", "reps", "median/rep",
         "min/rep", "median/op", "min/op");
  int failed = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    const BenchCase& bench = cases[i];
    const Result& result = results[i];
    const double ops = bench.ops > 0 ? bench.ops : 1;
    printf("%-24s %7d %5d %12s %12s %12s %12s%s\n", bench.name.c_str(), bench.ops,
           bench.repetitions, Readable(result.median).c_str(), Readable(result.minimum).c_str(),
           Readable(result.median / ops).c_str(), Readable(result.minimum / ops).c_str(),
           result.ok ? "" : "  FAILED");
    if (!result.ok) ++failed;
  }
  fflush(stdout);
  return failed;
}
