// The timing harness: cases timed with the performance counter over several repetitions and
// reported as a table of median and minimum times.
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

// One measured operation. `run` is called once per repetition; it prepares its data untimed,
// times the operation with the stopwatch and answers false when the operation did not do what
// it should (which makes the run fail). `ops` is how many operations one repetition times, so
// that the table can show the time of one.
struct BenchCase {
  std::string name;   // short name in the table
  std::string what;   // one line telling a reader what is timed
  int ops;            // operations per repetition
  int repetitions;    // how many times `run` is called
  std::function<bool(Stopwatch&)> run;
};

// Runs every case in order, printing each one's description and then the table. Returns the
// number of cases that failed (0: all did what they should).
int RunCases(const std::vector<BenchCase>& cases);
