// zqbench: times the library's hot paths as the editor meets them, each against an anchor that
// computes the same result in the same run, and prints the ratios and the goals met.
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "bench/cases.h"
#include "bench/memory_cases.h"
#include "tests/support/scratch_folder.h"

namespace {

void Usage() {
  printf("usage: zqbench [--quick] [--case TEXT]\n"
         "  --quick      one repetition over small data, to check that every case runs\n"
         "  --case TEXT  only the cases whose name contains TEXT\n"
         "Exits 1 when a case did not give what it should; timings never fail a run.\n");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  BenchOptions options{false};
  std::string only;
  // The child that one memory measurement runs in.
  if (argc == 4 && wcscmp(argv[1], L"--measure-memory") == 0) {
    return MeasureLoadMemory(argv[2], argv[3]);
  }
  for (int i = 1; i < argc; ++i) {
    if (wcscmp(argv[i], L"--quick") == 0) {
      options.quick = true;
    } else if (wcscmp(argv[i], L"--case") == 0 && i + 1 < argc) {
      for (const wchar_t* c = argv[++i]; *c; ++c) only += static_cast<char>(*c);
    } else {
      Usage();
      return 2;
    }
  }
  // The generated stores live only as long as this run.
  ScratchFolder scratch;
  if (scratch.Path().empty()) {
    printf("zqbench: cannot create a scratch folder below the temporary folder\n");
    return 1;
  }
  std::vector<BenchCase> cases;
  AddDayCases(options, cases);
  AddTableCases(options, cases);
  AddStoreCases(options, scratch.Path(), cases);
  AddGridCases(options, cases);
  AddWindowCases(options, cases);
  if (!only.empty()) {
    std::vector<BenchCase> chosen;
    for (BenchCase& bench : cases) {
      if (bench.name.find(only) != std::string::npos) chosen.push_back(std::move(bench));
    }
    cases.swap(chosen);
  }
  printf("zqbench%s: %u cases; times are medians per operation, the ratio is the median of\n"
         "project / anchor over repetitions that time both, growth is the exponent of the\n"
         "time per operation from the size before\n",
         options.quick ? " --quick" : "", static_cast<unsigned>(cases.size()));
  const RunLimits limits = options.quick ? RunLimits{1, 0} : RunLimits{3, 2.0};
  GoalTally tally;
  RunCases(cases, limits, tally);
  if (only.empty() || std::string("memory per group").find(only) != std::string::npos) {
    RunMemoryCases(options.quick, scratch.Path(), tally);
  }
  PrintTally(tally);
  return tally.failedCases ? 1 : 0;
}
