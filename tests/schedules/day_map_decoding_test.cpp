// Decoding a schedule's view of five-minute day maps into the days of a MySchedule.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "iface/sysconfig.h"
#include "schedules/day_map_codec.h"
#include "schedules/my_schedule.h"
#include "tests/schedules/schedule_text.h"
#include "tests/support/cstring_print.h"
#include "tests/support/resorting_day.h"

namespace {

// Slots first..last (inclusive) set in day map `map`.
struct SlotRun {
  int map;
  int first;
  int last;
};

// A schedule named `name` whose view has type `viewType` and `mapCount` day maps with `runs` set.
ScSchedule MakeSchedule(const wchar_t* name, int viewType, int mapCount,
                        const std::vector<SlotRun>& runs) {
  std::vector<ScDayMap> maps(mapCount);
  for (const SlotRun& run : runs) {
    for (int slot = run.first; slot <= run.last; ++slot) maps[run.map].Set(slot, 1);
  }
  ScView view;
  view.SetViewType(viewType);
  view.SetDayMap(maps.data(), mapCount);
  ScSchedule schedule;
  schedule.SetSchName(name);
  schedule.SetView(&view);
  return schedule;
}

// The map of a yearly view that holds month `month`, day `day`.
int YearlyMap(int month, int day) { return (month - 1) * 31 + (day - 1); }

TEST(DayMapDecoding, ViewsBecomeDaysOfTheirGrid) {
  constexpr int kUntouched = 99;  // kind of the target before reading
  struct Row {
    const char* what;
    int viewType;
    int mapCount;
    std::vector<SlotRun> runs;
    int kind;          // kind afterwards
    const char* days;  // DaysText afterwards
  };
  const Row rows[] = {
      // Runs at both ends of the day: the last slot ends at 1440.
      {"daily, morning and night", 1, 1, {{0, 0, 11}, {0, 276, 287}}, 1,
       "(0,256) 0-60 1380-1440"},
      // 108 neighbouring slots are added one by one and merge into one range.
      {"daily, a working day", 1, 1, {{0, 96, 203}}, 1, "(0,256) 480-1020"},
      {"daily, the whole day", 1, 1, {{0, 0, 287}}, 1, "(0,256) 0-1440"},
      {"daily, the last slot only", 1, 1, {{0, 287, 287}}, 1, "(0,256) 1435-1440"},
      // A clear slot between two set ones keeps them apart.
      {"daily, slots 0 and 2", 1, 1, {{0, 0, 0}, {0, 2, 2}}, 1, "(0,256) 0-5 10-15"},
      {"daily, nothing set", 1, 1, {}, 1, ""},
      {"weekly, Wednesday nine to five", 2, 7, {{3, 108, 203}}, 2, "(3,16) 540-1020"},
      {"weekly, first and last day", 2, 7, {{0, 0, 0}, {6, 287, 287}}, 2,
       "(0,16) 0-5; (6,16) 1435-1440"},
      // The map index of a date counts 31 maps per month: 29 February is map 59.
      {"yearly (3), 29 February", 3, 372, {{YearlyMap(2, 29), 0, 0}}, 4, "(29,2) 0-5"},
      {"yearly (4), first and last date", 4, 372,
       {{YearlyMap(1, 1), 0, 287}, {YearlyMap(12, 31), 287, 287}}, 4,
       "(1,1) 0-1440; (31,12) 1435-1440"},
      {"yearly (5), 1 March follows the unused February maps", 5, 372,
       {{YearlyMap(3, 1), 12, 23}}, 4, "(1,3) 60-120"},
      // Maps of dates that do not exist are never read.
      {"yearly (6), 30 February and 31 April", 6, 372,
       {{YearlyMap(2, 30), 0, 287}, {YearlyMap(4, 31), 0, 287}}, 4, ""},
      // A yearly view short of its maps is read as far as it goes.
      {"yearly, only the maps up to 29 February", 3, 60, {{YearlyMap(2, 29), 0, 1}}, 4,
       "(29,2) 0-10"},
      {"yearly, no maps at all", 3, 0, {}, 4, ""},
      // Types the system never writes give no days and leave the kind alone.
      {"type 0", 0, 1, {{0, 0, 287}}, kUntouched, ""},
      {"type 7", 7, 1, {{0, 0, 287}}, kUntouched, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ScSchedule schedule = MakeSchedule(L"Shift", row.viewType, row.mapCount, row.runs);
    MySchedule target(0);
    target.m_kind = kUntouched;
    ReadScheduleDays(&schedule, &target);
    EXPECT_EQ(row.kind, target.m_kind);
    EXPECT_EQ(std::string(row.days), DaysText(target));
    EXPECT_EQ(std::wstring(L"Shift"), Text(target.m_name));
  }
}

TEST(DayMapDecoding, DaysAreAddedToThoseTheTargetHas) {
  ScSchedule schedule = MakeSchedule(L"Late", 1, 1, {{0, 120, 131}});
  MySchedule target(CString(L"Early"), 0);
  target.AddTime(0, 256, 0, 600);   // touches the decoded range: they merge
  target.AddTime(2, 16, 60, 120);   // a weekly day stays as it was
  ReadScheduleDays(&schedule, &target);
  EXPECT_EQ("(0,256) 0-660; (2,16) 60-120", DaysText(target));
  EXPECT_EQ(std::wstring(L"Late"), Text(target.m_name)) << "the schedule's name wins";
  EXPECT_EQ(1, target.m_kind);
}

TEST(DayMapDecoding, NullArgumentsChangeNothing) {
  ScSchedule schedule = MakeSchedule(L"Any", 2, 7, {{1, 0, 0}});
  MySchedule target(CString(L"Kept"), 0);
  ReadScheduleDays(nullptr, &target);
  ReadScheduleDays(&schedule, nullptr);
  EXPECT_EQ("", DaysText(target));
  EXPECT_EQ(std::wstring(L"Kept"), Text(target.m_name));
  EXPECT_EQ(1, target.m_kind);
}

// The grid of a schedule as decoding slot by slot builds it: days in the order they were first
// filed, each a reference day.
class ReferenceGrid {
 public:
  static unsigned long Key(int a, int b) {
    return (static_cast<unsigned long>(a) << 16) | static_cast<unsigned long>(b);
  }
  // MySchedule::AddTime and SubTime as they are defined: AddTime creates a missing day.
  void Change(int a, int b, unsigned long start, unsigned long end, bool add) {
    if (start > end) return;
    ResortingDay* day = Find(Key(a, b));
    if (!day && !add) return;
    if (!day) {
      m_days.emplace_back(Key(a, b), ResortingDay());
      day = &m_days.back().second;
    }
    day->Change(start, end, add);
  }
  const std::vector<std::pair<unsigned long, ResortingDay>>& Days() const { return m_days; }

 private:
  ResortingDay* Find(unsigned long key) {
    for (auto& day : m_days) {
      if (day.first == key) return &day.second;
    }
    return nullptr;
  }
  std::vector<std::pair<unsigned long, ResortingDay>> m_days;
};

// Calls visit(a, b, map) for every day a view of `viewType` with `maps` maps holds, in the order
// decoding visits them, from the plain rules: map j of a daily or weekly view, every date of
// the leap year for a yearly one.
template <class Visit>
void ForEachViewDay(int viewType, int maps, Visit visit) {
  if (viewType == 1 || viewType == 2) {
    for (int j = 0; j < maps; ++j) visit(j, viewType == 1 ? 256 : 16, j);
  } else if (viewType >= 3 && viewType <= 6) {
    const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= kDays[month - 1]; ++day) {
        if (YearlyMap(month, day) < maps) visit(day, month, YearlyMap(month, day));
      }
    }
  }
}

// Random views read into schedules that may already hold days must leave the schedule as
// adding every set slot with MySchedule::AddTime, one after the other, leaves it in the
// reference: the same days filed in the same order, each with the same boundaries and free
// room, and the kind of the view.
TEST(DayMapDecoding, MatchesSlotBySlotDecodingOnRandomViews) {
  const unsigned seed = 8128;
  std::mt19937 random(seed);
  const int kTypes[] = {1, 2, 3, 4, 5, 6, 0, 7};
  for (int round = 0; round < 150; ++round) {
    std::ostringstream trace;
    trace << "seed " << seed << " round " << round;
    SCOPED_TRACE(trace.str());
    const int viewType = kTypes[random() % 8];
    const bool yearly = viewType >= 3 && viewType <= 6;
    const int mapCount = yearly ? (random() % 2 ? 372 : static_cast<int>(random() % 373))
                                : static_cast<int>(random() % 10);
    std::vector<ScDayMap> maps(mapCount);
    for (ScDayMap& map : maps) {
      const unsigned fill = random() % 4;  // clear, full, runs or scattered slots
      for (int slot = 0; slot < SC_DAYMAP_SLOTS; ++slot) {
        const bool set = fill == 1 || (fill == 2 && (slot / (1 + random() % 40)) % 2 == 1) ||
                         (fill == 3 && random() % 3 == 0);
        if (set) map.Set(slot, 1);
      }
    }
    ScView view;
    view.SetViewType(viewType);
    view.SetDayMap(maps.data(), mapCount);
    ScSchedule schedule;
    schedule.SetSchName(L"Random");
    schedule.SetView(&view);

    MySchedule target(0);
    ReferenceGrid reference;
    const int held = static_cast<int>(random() % 8);
    for (int k = 0; k < held; ++k) {
      // Days the target holds before: on the view's own grid or elsewhere.
      const int a = static_cast<int>(random() % 8);
      const int b = random() % 2 ? (yearly ? 1 + static_cast<int>(random() % 12) : 16) : 256;
      const unsigned long start = random() % 49 * 30;
      const unsigned long end = start + random() % 300;
      const bool add = random() % 3 != 0;
      if (add) {
        target.AddTime(a, b, start, end);
      } else {
        target.SubTime(a, b, start, end);
      }
      reference.Change(a, b, start, end, add);
    }
    ForEachViewDay(viewType, mapCount, [&](int a, int b, int map) {
      for (int slot = 0; slot < SC_DAYMAP_SLOTS; ++slot) {
        if (maps[map].iGet(slot)) reference.Change(a, b, 5ul * slot, 5ul * slot + 5, true);
      }
    });

    target.m_kind = 99;
    ReadScheduleDays(&schedule, &target);
    const int kind = viewType == 1 ? 1 : viewType == 2 ? 2 : yearly ? 4 : 99;
    EXPECT_EQ(kind, target.m_kind);
    void* cursor = nullptr;
    CString key;
    void* value = nullptr;
    for (const auto& expected : reference.Days()) {
      ASSERT_EQ(1, target.m_days.GetNext(cursor, key, value)) << "too few days";
      ASSERT_EQ(std::to_wstring(expected.first), Text(key)) << "days filed in another order";
      const MyDay* day = static_cast<MyDay*>(value);
      EXPECT_EQ(expected.second.Values(),
                std::vector<unsigned long>(day->m_times, day->m_times + day->m_numTimes))
          << "day " << Text(key);
      EXPECT_EQ(expected.second.Free(), day->m_numFree) << "day " << Text(key);
    }
    EXPECT_EQ(0, target.m_days.GetNext(cursor, key, value)) << "too many days";
  }
}

}  // namespace
