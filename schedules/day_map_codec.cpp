// Day maps into days and days into day maps, by one table of layouts.
#include "schedules/day_map_codec.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "iface/sysconfig.h"
#include "schedules/leap_year_walk.h"
#include "schedules/my_schedule.h"
#include "tree/model_text.h"

namespace {

// Minutes of one slot of a day map.
constexpr unsigned long kSlotMinutes = 5;
// Day maps a yearly view holds per month, one per day number whether or not the date exists.
constexpr int kMapsPerMonth = 31;

const DayMapLayout kLayouts[] = {
    {kScheduleDaily, 1, 1, kDailyGrid},
    {kScheduleWeekly, 2, kWeekDays, kWeeklyGrid},
    {kScheduleYearly, 6, 12 * kMapsPerMonth, 0},
};

// Calls visit(a, b, map) for each day of `layout`'s grid held by one of the first `maps` maps:
// (j, grid) for map j, or each date of 1992 with its map, in calendar order.
template <class Visit>
void ForEachMappedDay(const DayMapLayout& layout, int maps, Visit visit) {
  if (layout.kind != kScheduleYearly) {
    for (int j = 0; j < maps; ++j) visit(j, layout.grid, j);
    return;
  }
  for (const DateOf1992& date : DatesOf1992()) {
    const int map = (date.month - 1) * kMapsPerMonth + (date.day - 1);
    if (map < maps) visit(date.day, date.month, map);
  }
}

// The boundaries of the runs of set slots of the map whose slots are `words`: a run of slots
// first..last - 1 is the range 5 * first .. 5 * last. Returns how many were written to `times`.
unsigned long RunBoundaries(const unsigned long (&words)[SC_DAYMAP_WORDS],
                            unsigned long (&times)[SC_DAYMAP_SLOTS + 1]) {
  unsigned long count = 0;
  bool inRun = false;
  for (int w = 0; w < SC_DAYMAP_WORDS; ++w) {
    const unsigned long word = words[w];
    // A whole word that goes on as the run before it holds no boundary.
    if (word == (inRun ? ~0ul : 0ul)) continue;
    for (int bit = 0; bit < 32; ++bit) {
      const bool set = ((word >> bit) & 1) != 0;
      if (set != inRun) times[count++] = kSlotMinutes * static_cast<unsigned long>(32 * w + bit);
      inRun = set;
    }
  }
  if (inRun) times[count++] = kSlotMinutes * SC_DAYMAP_SLOTS;
  return count;
}

// Adds the set slots of `map` to the day (a, b) of `target`. A new day is built from its runs
// at once: slot after slot, each one touching the last range or starting a new one, would leave
// exactly these boundaries in an array of their size. A day the target has already gets the
// slots one by one, so that it ends as that would leave it.
void ReadMap(const ScDayMap& map, int a, int b, MySchedule& target) {
  unsigned long words[SC_DAYMAP_WORDS];
  map.GetWords(words);
  MyDay* held = nullptr;
  target.GetDay(a, b, &held);
  if (held) {
    for (int slot = 0; slot < SC_DAYMAP_SLOTS; ++slot) {
      const unsigned long start = kSlotMinutes * static_cast<unsigned long>(slot);
      if ((words[slot / 32] >> (slot % 32)) & 1) held->AddTime(start, start + kSlotMinutes);
    }
    return;
  }
  unsigned long times[SC_DAYMAP_SLOTS + 1];
  const unsigned long count = RunBoundaries(words, times);
  if (count == 0) return;
  MyDay* day = new MyDay();
  // The day's array is a C heap block of exactly its values, as the day keeps it.
  day->m_times = static_cast<unsigned long*>(malloc(count * sizeof(unsigned long)));
  if (day->m_times) {
    memcpy(day->m_times, times, count * sizeof(unsigned long));
    day->m_numTimes = count;
  } else {
    for (unsigned long k = 0; k < count; k += 2) day->AddTime(times[k], times[k + 1]);
  }
  if (!target.AddDay(a, b, day)) delete day;
}

// Sets the slots first..last - 1 in `words`.
void SetSlots(unsigned long first, unsigned long last, unsigned long (&words)[SC_DAYMAP_WORDS]) {
  while (first < last) {
    const unsigned long w = first / 32;
    const unsigned long from = first % 32;
    const unsigned long to = last - 32 * w < 32 ? last - 32 * w : 32;
    const unsigned long span = to - from;
    words[w] |= (span == 32 ? ~0ul : ((1ul << span) - 1)) << from;
    first = 32 * w + to;
  }
}

// Gives the clear `map` the slots of every range of the day (a, b) of `schedule`, when it has
// one, in one call.
void WriteMap(MySchedule& schedule, int a, int b, ScDayMap& map) {
  MyDay* day = nullptr;
  schedule.GetDay(a, b, &day);
  if (!day) return;
  unsigned long words[SC_DAYMAP_WORDS] = {};
  // The ranges as GetTime gives them, read from the day's array in one pass.
  for (unsigned long k = 0; k + 1 < day->m_numTimes; k += 2) {
    unsigned long last = day->m_times[k + 1] / kSlotMinutes;
    if (last > static_cast<unsigned long>(SC_DAYMAP_SLOTS)) last = SC_DAYMAP_SLOTS;
    SetSlots(day->m_times[k] / kSlotMinutes, last, words);
  }
  map.SetWords(words);
}

}  // namespace

const DayMapLayout* LayoutOfKind(int kind) {
  for (const DayMapLayout& layout : kLayouts) {
    if (layout.kind == kind) return &layout;
  }
  return nullptr;
}

const DayMapLayout* LayoutOfViewType(int viewType) {
  switch (viewType) {
    case 1:
      return LayoutOfKind(kScheduleDaily);
    case 2:
      return LayoutOfKind(kScheduleWeekly);
    case 3:
    case 4:
    case 5:
    case 6:
      return LayoutOfKind(kScheduleYearly);
    default:
      return nullptr;
  }
}

void ReadScheduleDays(ScSchedule* schedule, MySchedule* target) {
  if (schedule == nullptr || target == nullptr) return;
  target->m_name = ToCString(schedule->GetSchName());
  ScView* view = schedule->GetView();
  // No such view is written by the system; it yields nothing rather than a guessed grid.
  const DayMapLayout* layout = LayoutOfViewType(view->GetViewType());
  if (layout == nullptr) return;
  target->m_kind = layout->kind;
  const ScDayMap* maps = view->GetDayMap();
  const int count = maps != nullptr ? view->GetTotalDayMap() : 0;
  ForEachMappedDay(*layout, count,
                   [&](int a, int b, int map) { ReadMap(maps[map], a, b, *target); });
}

void WriteScheduleDays(MySchedule* schedule, ScSchedule* target) {
  if (!schedule || !target) return;
  target->SetSchName(schedule->m_name);
  // Any other kind has nothing that could be written: it keeps no day once the writer has
  // dropped the stale ones, so its view is type 0 without maps.
  const DayMapLayout* layout = LayoutOfKind(schedule->m_kind);
  // The maps go straight into the target's view (its type and maps are all it holds): a view of
  // our own would cost one more copy of them.
  ScView& view = *target->GetView();
  view.SetViewType(layout ? layout->viewType : 0);
  const int count = layout ? layout->mapCount : 0;
  // Day maps start with every slot clear.
  std::vector<ScDayMap> maps(static_cast<size_t>(count));
  if (layout) {
    ForEachMappedDay(*layout, count,
                     [&](int a, int b, int map) { WriteMap(*schedule, a, b, maps[map]); });
  }
  view.SetDayMap(maps.data(), count);
}
