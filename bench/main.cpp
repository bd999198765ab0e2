// zqbench: times the library's hot paths as the editor meets them and prints a table.
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "bench/cases.h"
#include "bench/scratch_dir.h"

namespace {

void Usage() {
  printf("usage: zqbench [--quick]\n"
         "  --quick  a few repetitions over small data, to check that every case runs\n"
         "Exits 1 when a case did not do what it should; timings never fail a run.\n");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  BenchOptions options{false};
  for (int i = 1; i < argc; ++i) {
    if (wcscmp(argv[i], L"--quick") == 0) {
      options.quick = true;
    } else {
      Usage();
      return 2;
    }
  }
  // The generated stores live only as long as this run.
  ScratchDir scratch;
  if (scratch.Path().empty()) {
    printf("zqbench: cannot create a scratch folder below the temporary folder\n");
    return 1;
  }
  std::vector<BenchCase> cases;
  AddDayCases(options, cases);
  AddTableCases(options, cases);
  AddStoreCases(options, scratch.Path(), cases);
  printf("zqbench%s: %u cases; each line says what one operation is\n\n",
         options.quick ? " --quick" : "", static_cast<unsigned>(cases.size()));
  const int failed = RunCases(cases);
  if (failed) printf("\n%d case(s) FAILED: their operation did not give what it should\n", failed);
  return failed ? 1 : 0;
}
