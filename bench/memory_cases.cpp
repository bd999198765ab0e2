// The memory a loaded store costs, per group, each store loaded in a fresh process so that no
// earlier case's freed heap hides or inflates what the load commits.
#include "bench/memory_cases.h"

#include <cstdio>
#include <string>
#include <vector>

#include "bench/store_generator.h"
#include "common/address_space.h"
#include "iface/sysconfig.h"
#include "tests/support/child_process.h"
#include "tree/my_res_root.h"

namespace {

// The bits of the day maps of one yearly schedule: the 366 dates of a leap year, 288 slots each.
constexpr unsigned long long kYearlyDayBits = 366ull * SC_DAYMAP_SLOTS / 8;
// What a group costs besides its day maps: its name, sets, resources and their containers.
constexpr unsigned long long kGroupConstant = 4096;
// A daily or weekly group, whose day maps are a few hundred bytes.
constexpr unsigned long long kShortGroupGoal = 2048;

struct MemoryRow {
  const char* kind;
  GroupStoreShape shape;
  unsigned long long goal;  // bytes per group at most; 0 when only the load is the goal
};

struct Measured {
  bool loaded = false;
  std::string output;  // what the child printed
  unsigned long long groups = 0, store = 0, model = 0, free = 0;
};

// Runs this program again on the node and reads what it printed.
Measured MeasureInChild(const std::wstring& folder, const std::wstring& node) {
  Measured measured;
  ChildProcess child;
  if (!child.Start(L"zqbench.exe", L"--measure-memory \"" + folder + L"\" " + node)) {
    return measured;
  }
  measured.output = child.ReadAll();
  measured.loaded = child.ExitCode() == 0 &&
                    sscanf(measured.output.c_str(), "groups %llu store %llu model %llu free %llu",
                           &measured.groups, &measured.store, &measured.model,
                           &measured.free) == 4;
  return measured;
}

std::string Kilobytes(unsigned long long bytes) {
  char text[32];
  snprintf(text, sizeof text, "%.1f KB", static_cast<double>(bytes) / 1024);
  return text;
}

}  // namespace

int MeasureLoadMemory(const std::wstring& folder, const std::wstring& node) {
  // What could be reserved before the load, counted up to the whole 32-bit address space.
  const unsigned long long free = zq::ReservableBytes(4096ull << 20, 0);
  const unsigned long long before = zq::CommittedPrivateBytes();
  ScSystem system(1, 1, 1, 1, node.c_str(), folder.c_str());
  const ScStatus status = system.Load(1, 1, 1, 0, node.c_str(), folder.c_str());
  const unsigned long long stored = zq::CommittedPrivateBytes();
  MyResRoot root;
  if (status != SC_OK || root.LoadResourceGroups(&system, nullptr) != 1) {
    printf("refused: status %lld\n", static_cast<long long>(status));
    return 1;
  }
  const unsigned long long built = zq::CommittedPrivateBytes();
  int groups = 0;
  while (root.GetResGroup(groups)) ++groups;
  printf("groups %d store %llu model %llu free %llu\n", groups, stored - before, built - stored,
         free);
  fflush(stdout);
  // The model's groups go with the root; nothing else is left to free.
  return 0;
}

void RunMemoryCases(bool quick, const std::wstring& folder, GoalTally& tally) {
  const unsigned long long yearlyGoal = 2 * kYearlyDayBits + kGroupConstant;
  const std::vector<MemoryRow> rows =
      quick ? std::vector<MemoryRow>{{"daily", {100, 1, 0, 0, 50}, kShortGroupGoal},
                                     {"weekly", {100, 0, 1, 0, 50}, kShortGroupGoal},
                                     {"yearly", {10, 0, 0, 1, 50}, yearlyGoal}}
            : std::vector<MemoryRow>{{"daily", {10000, 1, 0, 0, 50}, kShortGroupGoal},
                                     {"weekly", {10000, 0, 1, 0, 50}, kShortGroupGoal},
                                     {"yearly", {1000, 0, 0, 1, 50}, yearlyGoal},
                                     {"yearly", {10000, 0, 0, 1, 50}, yearlyGoal}};
  printf("\n== memory per group: committed private memory (VirtualQuery) of ScSystem::Load and\n"
         "   MyResRoot::LoadResourceGroups of N generated groups, each store in a fresh process;\n"
         "   fit: the address space that could be reserved before the load / bytes per group\n");
  printf("   %7s %7s %11s %11s %11s %11s %9s %7s\n", "kind", "groups", "store/grp", "model/grp",
         "total/grp", "goal", "", "fit");
  for (const MemoryRow& row : rows) {
    const std::wstring node = L"ZQMEM" + std::wstring(row.kind, row.kind + strlen(row.kind)) +
                              std::to_wstring(row.shape.groups);
    Measured measured;
    if (WriteGroupStore(folder, node.c_str(), row.shape)) measured = MeasureInChild(folder, node);
    const bool loaded =
        measured.loaded && measured.groups == static_cast<unsigned long long>(row.shape.groups);
    // Whether the store loads at all is a goal of its own.
    ++tally.goals;
    if (loaded) ++tally.met;
    if (!loaded) {
      const std::string said = measured.output.substr(0, measured.output.find('\n'));
      printf("   %7s %7d  did not load (%s)  MISSED\n", row.kind, row.shape.groups,
             said.empty() ? "no answer" : said.c_str());
      continue;
    }
    const unsigned long long n = measured.groups;
    const unsigned long long total = (measured.store + measured.model) / n;
    const bool met = total <= row.goal;
    ++tally.goals;
    if (met) ++tally.met;
    printf("   %7s %7llu %11s %11s %11s %11s %9s %7llu\n", row.kind, n,
           Kilobytes(measured.store / n).c_str(), Kilobytes(measured.model / n).c_str(),
           Kilobytes(total).c_str(), ("<=" + Kilobytes(row.goal)).c_str(),
           met ? "met" : "MISSED", total ? measured.free / total : 0);
    fflush(stdout);
  }
}
