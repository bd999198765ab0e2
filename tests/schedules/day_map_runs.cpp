// The set slots of a view as runs.
#include "tests/schedules/day_map_runs.h"

#include "iface/sysconfig.h"

namespace {

std::string RunText(int map, int from, int to) {
  return "map " + std::to_string(map) + " slots " + std::to_string(from) + ".." +
         std::to_string(to);
}

}  // namespace

std::vector<std::string> SetRuns(ScView& view) {
  std::vector<std::string> runs;
  ScDayMap* maps = view.GetDayMap();
  for (int m = 0; m < view.GetTotalDayMap(); ++m) {
    for (int slot = 0; slot < SC_DAYMAP_SLOTS; ++slot) {
      if (!maps[m].iGet(slot)) continue;
      // `end` stops one past the run, so slots 0 to 10 set give end 11 and the text "slots 0..11".
      // The bound is tested first, so a run reaching the last slot doesn't read beyond the map.
      int end = slot;
      while (end < SC_DAYMAP_SLOTS && maps[m].iGet(end)) ++end;
      runs.push_back(RunText(m, slot, end));
      // The loop's ++slot then skips `end` itself, which is already known to be clear or past the
      // last slot.
      slot = end;
    }
  }
  return runs;
}

std::vector<std::string> RunTexts(const std::vector<SlotRun>& runs) {
  std::vector<std::string> texts;
  for (const SlotRun& run : runs) texts.push_back(RunText(run.map, run.from, run.to));
  return texts;
}
