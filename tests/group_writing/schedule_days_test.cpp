// The encoding of a schedule's days into the five-minute day maps of a view.
#include "schedules/schedule_days_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "iface/sysconfig.h"
#include "schedules/my_schedule.h"
#include "tests/group_writing/day_map_runs.h"

namespace {

struct Range {
  int a, b;
  unsigned long start, end;
};

TEST(WriteScheduleDays, EncodesEachKindIntoItsDayMaps) {
  struct Case {
    const char* what;
    int kind;
    std::vector<Range> ranges;
    int viewType;
    int maps;
    std::vector<SlotRun> set;
  } cases[] = {
      // Daily: 8:00 to 17:00 on the one map.
      {"daily 480-1020", 1, {{0, 256, 480, 1020}}, 1, 1, {{0, 96, 204}}},
      // Ends off the five-minute grid truncate: 482-1023 sets the same slots.
      {"daily 482-1023", 1, {{0, 256, 482, 1023}}, 1, 1, {{0, 96, 204}}},
      // The whole day sets all 288 slots.
      {"daily 0-1440", 1, {{0, 256, 0, 1440}}, 1, 1, {{0, 0, 288}}},
      // A range inside one slot sets nothing.
      {"daily 0-3", 1, {{0, 256, 0, 3}}, 1, 1, {}},
      // Two ranges of one day.
      {"daily two ranges", 1, {{0, 256, 0, 60}, {0, 256, 1380, 1440}}, 1, 1,
       {{0, 0, 12}, {0, 276, 288}}},
      // Weekly: day (2, 16) fills map 2 only.
      {"weekly (2, 16) 540-1020", 2, {{2, 16, 540, 1020}}, 2, 7, {{2, 108, 204}}},
      // The first and the last day of the week.
      {"weekly days 0 and 6", 2, {{0, 16, 0, 5}, {6, 16, 1435, 1440}}, 2, 7,
       {{0, 0, 1}, {6, 287, 288}}},
      // A weekly schedule writes none of the daily or yearly days it still holds.
      {"weekly with stale days", 2, {{0, 256, 0, 1440}, {1, 1, 0, 1440}, {4, 16, 60, 120}}, 2, 7,
       {{4, 12, 24}}},
      // Yearly: 29 February, all day, is map 59.
      {"yearly 29 February", 4, {{29, 2, 0, 1440}}, 6, 372, {{59, 0, 288}}},
      // 1 January is map 0, 31 December map 371.
      {"yearly first and last date", 4, {{1, 1, 0, 5}, {31, 12, 600, 610}}, 6, 372,
       {{0, 0, 1}, {371, 120, 122}}},
      // Dates that do not exist are never written, even when the grid holds them; 1 March
      // is map 62.
      {"yearly impossible dates", 4, {{30, 2, 0, 1440}, {31, 4, 0, 1440}, {1, 3, 0, 5}}, 6, 372,
       {{62, 0, 1}}},
      // A daily schedule writes nothing of its weekly days.
      {"daily with weekly days", 1, {{3, 16, 0, 1440}}, 1, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MySchedule schedule(CString(L"Shift"), 0);
    schedule.m_kind = c.kind;
    for (const Range& r : c.ranges) schedule.AddTime(r.a, r.b, r.start, r.end);
    ScSchedule written;
    WriteScheduleDays(&schedule, &written);
    EXPECT_EQ(std::wstring(L"Shift"), written.GetSchName().data());
    ScView* view = written.GetView();
    EXPECT_EQ(c.viewType, view->GetViewType());
    EXPECT_EQ(c.maps, view->GetTotalDayMap());
    EXPECT_EQ(RunTexts(c.set), SetRuns(*view));
  }
}

TEST(WriteScheduleDays, ARangeEndingAfterTheDayStopsAtTheLastSlot) {
  MySchedule schedule(CString(L"Late"), 0);
  schedule.AddTime(0, 256, 1430, 4000000000UL);
  ScSchedule written;
  WriteScheduleDays(&schedule, &written);
  EXPECT_EQ(RunTexts({{0, 286, 288}}), SetRuns(*written.GetView()));
}

TEST(WriteScheduleDays, AnUnknownKindGivesAnEmptyViewOfTypeZero) {
  MySchedule schedule(CString(L"Odd"), 1);  // every grid filled
  schedule.m_kind = 3;
  ScSchedule written;
  WriteScheduleDays(&schedule, &written);
  EXPECT_EQ(0, written.GetView()->GetViewType());
  EXPECT_EQ(0, written.GetView()->GetTotalDayMap());
}

TEST(WriteScheduleDays, LeavesTheScheduleAsItWas) {
  MySchedule schedule(CString(L"Kept"), 0);
  schedule.m_kind = 2;
  schedule.AddTime(0, 256, 0, 1440);
  schedule.AddTime(5, 16, 100, 200);
  ScSchedule written;
  WriteScheduleDays(&schedule, &written);
  unsigned long start = 0, end = 0;
  EXPECT_EQ(1, schedule.GetDayTime(0, 256, 0, &start, &end)) << "the daily day stays";
  EXPECT_EQ(1, schedule.GetDayTime(5, 16, 0, &start, &end));
  EXPECT_EQ(100u, start);
  EXPECT_EQ(200u, end);
}

TEST(WriteScheduleDays, NullArgumentsDoNothing) {
  ScSchedule untouched;
  untouched.SetSchName(L"sentinel");
  WriteScheduleDays(nullptr, &untouched);
  EXPECT_EQ(std::wstring(L"sentinel"), untouched.GetSchName().data());
  MySchedule schedule(CString(L"x"), 1);
  WriteScheduleDays(&schedule, nullptr);  // must not crash
}

}  // namespace
