// Decoding a schedule's view of five-minute day maps into the days of a MySchedule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "iface/sysconfig.h"
#include "schedules/my_schedule.h"
#include "schedules/schedule_reading.h"
#include "tests/group_reading/schedule_text.h"
#include "tests/support/cstring_print.h"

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

}  // namespace
