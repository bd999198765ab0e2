// The encoding of a schedule's days into the five-minute day maps of a view.
#include "schedules/day_map_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "iface/sysconfig.h"
#include "schedules/my_schedule.h"
#include "tests/schedules/day_map_runs.h"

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

// The day maps a kind must be written with, from the plain rules: every slot of every range of
// the day each map holds, slots from start / 5 up to but excluding end / 5 and none past 287.
std::vector<std::vector<bool>> ExpectedMaps(MySchedule& schedule, int* viewType) {
  std::vector<std::pair<int, int>> mapDays;  // the (a, b) of each map, (-1, -1) for none
  if (schedule.m_kind == 1) {
    *viewType = 1;
    mapDays.emplace_back(0, 256);
  } else if (schedule.m_kind == 2) {
    *viewType = 2;
    for (int j = 0; j < 7; ++j) mapDays.emplace_back(j, 16);
  } else if (schedule.m_kind == 4) {
    *viewType = 6;
    const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 31; ++day) {
        mapDays.emplace_back(day <= kDays[month - 1] ? day : -1, month);
      }
    }
  } else {
    *viewType = 0;
  }
  std::vector<std::vector<bool>> maps;
  for (const auto& key : mapDays) {
    std::vector<bool> slots(SC_DAYMAP_SLOTS, false);
    MyDay* day = nullptr;
    if (key.first >= 0) schedule.GetDay(key.first, key.second, &day);
    for (unsigned long k = 0; day && k + 1 < day->m_numTimes; k += 2) {
      for (unsigned long slot = day->m_times[k] / 5;
           slot < day->m_times[k + 1] / 5 && slot < SC_DAYMAP_SLOTS; ++slot) {
        slots[slot] = true;
      }
    }
    maps.push_back(slots);
  }
  return maps;
}

// Random schedules of every kind, holding days of every grid (impossible dates and the unused
// day included) with ranges off the five-minute grid, inside one slot or past the end of the
// day, must be written exactly as the plain rules say.
TEST(WriteScheduleDays, MatchesThePlainRulesOnRandomSchedules) {
  const unsigned seed = 31337;
  std::mt19937 random(seed);
  const int kKinds[] = {1, 2, 4, 3, 0};
  for (int round = 0; round < 120; ++round) {
    std::ostringstream trace;
    trace << "seed " << seed << " round " << round;
    SCOPED_TRACE(trace.str());
    MySchedule schedule(CString(L"Random"), random() % 8 == 0 ? 1 : 0);
    schedule.m_kind = kKinds[random() % 5];
    const int ranges = static_cast<int>(random() % 60);
    for (int k = 0; k < ranges; ++k) {
      int a, b;
      switch (random() % 4) {
        case 0:
          a = 0, b = random() % 2 ? 256 : 512;
          break;
        case 1:
          a = static_cast<int>(random() % 7), b = 16;
          break;
        default:
          a = 1 + static_cast<int>(random() % 31), b = 1 + static_cast<int>(random() % 12);
      }
      const unsigned long start = random() % 1445;
      const unsigned long end = start + random() % (random() % 2 ? 6 : 400);
      if (random() % 4) {
        schedule.AddTime(a, b, start, end);
      } else {
        schedule.SubTime(a, b, start, end);
      }
    }
    int viewType = -1;
    const std::vector<std::vector<bool>> expected = ExpectedMaps(schedule, &viewType);
    ScSchedule written;
    WriteScheduleDays(&schedule, &written);
    ScView* view = written.GetView();
    ASSERT_EQ(viewType, view->GetViewType());
    ASSERT_EQ(static_cast<int>(expected.size()), view->GetTotalDayMap());
    for (size_t map = 0; map < expected.size(); ++map) {
      for (int slot = 0; slot < SC_DAYMAP_SLOTS; ++slot) {
        ASSERT_EQ(expected[map][slot] ? 1 : 0, view->GetDayMap()[map].iGet(slot))
            << "map " << map << " slot " << slot;
      }
    }
  }
}

}  // namespace
