// MySchedule: the filled and empty grids, range editing by key, deep copies and ClearOld.
#include "schedules/my_schedule.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "schedules/leap_year_walk.h"
#include "tests/support/cstring_print.h"

namespace {

using Key = std::pair<int, int>;  // (a, b) of a day
using RangeList = std::vector<std::pair<unsigned long, unsigned long>>;

// The number of days the schedule holds, counted with the table's own iteration.
size_t DayCount(MySchedule& schedule) {
  size_t count = 0;
  void* cursor = nullptr;
  CString text;
  void* value = nullptr;
  while (schedule.m_days.GetNext(cursor, text, value)) ++count;
  return count;
}

// The days of `keys` that the schedule holds.
std::set<Key> Held(MySchedule& schedule, const std::set<Key>& keys) {
  std::set<Key> held;
  for (const Key& key : keys) {
    // Reset for each key, so a day found for one key cannot be counted for the next. Only the keys
    // asked for are looked up, so a day under another key goes unnoticed here; the tests compare
    // DayCount as well to rule that out.
    MyDay* day = nullptr;
    schedule.GetDay(key.first, key.second, &day);
    if (day != nullptr) held.insert(key);
  }
  return held;
}

// Every key that any grid of the system uses.
std::set<Key> AllGridKeys() {
  // The result has 2 + 7 + 372 = 381 keys. Every month gets 31 days, so dates such as (30, 2) are
  // included, because a filled schedule holds them too.
  std::set<Key> keys = {Key(0, 256), Key(0, 512)};
  for (int weekday = 0; weekday < 7; ++weekday) keys.insert(Key(weekday, 16));
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= 31; ++day) keys.insert(Key(day, month));
  }
  return keys;
}

std::set<Key> WeeklyKeys() {
  std::set<Key> keys;
  for (int weekday = 0; weekday < 7; ++weekday) keys.insert(Key(weekday, 16));
  return keys;
}

std::set<Key> RealDates() {
  std::set<Key> keys;
  const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= kDays[month - 1]; ++day) keys.insert(Key(day, month));
  }
  return keys;
}

// The ranges of day (a, b) as GetDayTime lists them.
RangeList Ranges(MySchedule& schedule, int a, int b) {
  RangeList ranges;
  unsigned long start = 0, end = 0;
  // Stops at the first index for which GetDayTime returns 0. A key without a day and a day without
  // ranges both give an empty list, so a test that must tell them apart also calls GetDay.
  for (unsigned long r = 0; schedule.GetDayTime(a, b, r, &start, &end); ++r) {
    ranges.push_back({start, end});
  }
  return ranges;
}

const RangeList kWholeDay = {{0, 1440}};

TEST(MyScheduleInit, EmptyScheduleIsDailyWithoutDays) {
  MySchedule schedule;
  EXPECT_EQ(1, schedule.m_kind);
  EXPECT_TRUE(schedule.GetName().IsEmpty());
  EXPECT_EQ(0, schedule.m_resources.GetCount());
  EXPECT_EQ(0u, DayCount(schedule));
  // The sentinel shows that a failed GetDayTime leaves both outputs untouched; zeros could not be
  // told from a written result.
  const unsigned long kSentinel = 0xdeadbeef;
  unsigned long start = kSentinel, end = kSentinel;
  EXPECT_EQ(0, schedule.GetDayTime(0, 256, 0, &start, &end));
  EXPECT_EQ(kSentinel, start);
  EXPECT_EQ(kSentinel, end);
  // The pointer starts out non-null and is never dereferenced: the check passes only if GetDay
  // itself writes null for a missing key.
  MyDay* day = reinterpret_cast<MyDay*>(0x1);
  schedule.GetDay(0, 256, &day);
  EXPECT_EQ(nullptr, day);
}

TEST(MyScheduleInit, FilledScheduleHasEveryGridInServiceAllDay) {
  MySchedule schedule(CString(L"Always"), 1);
  EXPECT_EQ(1, schedule.m_kind) << "filling does not change the kind";
  EXPECT_EQ(L"Always", schedule.GetName());
  struct Row {
    const char* what;
    int a, b;
  } rows[] = {
      {"daily", 0, 256},
      {"weekly day 0", 0, 16},
      {"weekly day 3", 3, 16},
      {"weekly day 6", 6, 16},
      {"the extra grid", 0, 512},
      {"1 January", 1, 1},
      {"29 February", 29, 2},
      {"31 December", 31, 12},
      {"30 February, which ClearOld drops later", 30, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(kWholeDay, Ranges(schedule, row.a, row.b));
  }
  // 1 daily + 7 weekly + 1 extra + 12 * 31 yearly keys.
  EXPECT_EQ(381u, DayCount(schedule));
  // Together with the count of 381, finding all 381 known keys proves that no day sits under an
  // unexpected key.
  EXPECT_EQ(AllGridKeys(), Held(schedule, AllGridKeys()));
}

TEST(MyScheduleEdit, RangesByKey) {
  MySchedule schedule;
  schedule.AddTime(0, 16, 600, 500);
  MyDay* day = nullptr;
  schedule.GetDay(0, 16, &day);
  EXPECT_EQ(nullptr, day) << "a reversed range creates no day";

  schedule.SubTime(2, 16, 0, 60);
  schedule.GetDay(2, 16, &day);
  EXPECT_EQ(nullptr, day) << "SubTime creates no day";

  // The later range goes in first, so the expected list also checks that ranges come out in
  // ascending order. Cutting 700-800 out of 540-1020 then splits it into 540-700 and 800-1020.
  schedule.AddTime(2, 16, 540, 1020);
  schedule.AddTime(2, 16, 0, 60);
  schedule.SubTime(2, 16, 700, 800);
  EXPECT_EQ((RangeList{{0, 60}, {540, 700}, {800, 1020}}),
            Ranges(schedule, 2, 16));
  EXPECT_TRUE(Ranges(schedule, 16, 2).empty()) << "(a, b) and (b, a) are different days";

  schedule.SubTime(2, 16, 0, 1440);
  schedule.GetDay(2, 16, &day);
  EXPECT_NE(nullptr, day) << "a day left empty stays in the grid";
  EXPECT_TRUE(Ranges(schedule, 2, 16).empty());
}

TEST(MyScheduleEdit, SubTimeOnAFilledDayLeavesAnEmptyDay) {
  MySchedule schedule(1);
  schedule.SubTime(0, 256, 0, 1440);
  MyDay* day = nullptr;
  schedule.GetDay(0, 256, &day);
  ASSERT_NE(nullptr, day);
  unsigned long start = 7, end = 7;
  EXPECT_EQ(0, schedule.GetDayTime(0, 256, 0, &start, &end));
}

TEST(MyScheduleEdit, AddDayRefusesAnOccupiedKey) {
  MySchedule schedule;
  // Allocated with new and never deleted here, because a day that AddDay accepts passes to the
  // schedule.
  MyDay* first = new MyDay();
  first->AddTime(10, 20);
  EXPECT_EQ(1, schedule.AddDay(5, 16, first));
  // Lives on the stack, which works only because a refused day is neither stored nor freed by the
  // schedule.
  MyDay offered;
  offered.AddTime(30, 40);
  EXPECT_EQ(0, schedule.AddDay(5, 16, &offered)) << "the offered day stays the caller's";
  MyDay* stored = nullptr;
  schedule.GetDay(5, 16, &stored);
  EXPECT_EQ(first, stored);
}

TEST(MyScheduleClearOld, KeepsOnlyTheDaysOfTheKind) {
  struct Row {
    const char* what;
    int kind;
    std::set<Key> kept;
  } rows[] = {
      {"daily", 1, {Key(0, 256)}},
      {"weekly", 2, WeeklyKeys()},
      {"yearly: the 366 dates of a leap year", 4, RealDates()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Starts from all 381 days, so ClearOld has to drop 380, 374 or 15 of them. The 15 for the
    // yearly kind are the daily, weekly and extra days (9) plus six dates that do not exist.
    MySchedule schedule(1);
    schedule.m_kind = row.kind;
    MyDay* before = nullptr;
    Key sample = *row.kept.begin();
    schedule.GetDay(sample.first, sample.second, &before);
    schedule.ClearOld();
    EXPECT_EQ(row.kept.size(), DayCount(schedule));
    EXPECT_EQ(row.kept, Held(schedule, AllGridKeys()));
    for (const Key& key : row.kept) {
      ASSERT_EQ(kWholeDay, Ranges(schedule, key.first, key.second))
          << "(" << key.first << ", " << key.second << ")";
    }
    MyDay* after = nullptr;
    schedule.GetDay(sample.first, sample.second, &after);
    // The old pointer is only compared, never followed: ClearOld puts new objects in place of the
    // kept days, so a pointer taken from GetDay before the call no longer leads to the schedule's
    // day.
    EXPECT_NE(before, after) << "kept days are new objects";
    EXPECT_EQ(row.kind, schedule.m_kind);
  }
}

// A kept day is what a copy of it would be, whether its array had room to spare or not: its
// ranges, and an array of exactly its values.
TEST(MyScheduleClearOld, AKeptDayIsAsACopyOfItWithOrWithoutFreeRoom) {
  MySchedule schedule;
  schedule.m_kind = 2;
  schedule.AddTime(1, 16, 480, 720);  // Monday: grown to exactly its two values
  schedule.AddTime(2, 16, 60, 120);   // Tuesday: two ranges, then the first cut away,
  schedule.AddTime(2, 16, 600, 700);  // which leaves its room behind
  schedule.SubTime(2, 16, 50, 130);
  struct Row {
    const char* what;
    int weekday;
    // Spare places in the array, counted in single values: a range takes two, its start and its
    // end, so the one cut from Tuesday leaves 2.
    long freeBefore;
    RangeList ranges;
  } rows[] = {
      {"Monday, an exact array", 1, 0, {{480, 720}}},
      {"Tuesday, with free room", 2, 2, {{600, 700}}},
  };
  std::vector<MyDay*> before;
  for (const Row& row : rows) {
    MyDay* day = nullptr;
    schedule.GetDay(row.weekday, 16, &day);
    ASSERT_NE(nullptr, day) << row.what;
    ASSERT_EQ(row.freeBefore, day->m_numFree) << row.what;
    before.push_back(day);
  }
  schedule.ClearOld();
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.what);
    MyDay* day = nullptr;
    schedule.GetDay(row.weekday, 16, &day);
    ASSERT_NE(nullptr, day);
    EXPECT_NE(before[i], day) << "a new object";
    EXPECT_EQ(row.ranges, Ranges(schedule, row.weekday, 16));
    EXPECT_EQ(2u, day->m_numTimes);
    EXPECT_EQ(0, day->m_numFree);
  }
}

TEST(MyScheduleClearOld, YearlyDropsTheSixImpossibleDates) {
  MySchedule schedule(1);
  schedule.m_kind = 4;
  schedule.ClearOld();
  const Key kImpossible[] = {Key(30, 2), Key(31, 2), Key(31, 4),
                            Key(31, 6), Key(31, 9), Key(31, 11)};
  for (const Key& key : kImpossible) {
    MyDay* day = reinterpret_cast<MyDay*>(0x1);
    schedule.GetDay(key.first, key.second, &day);
    EXPECT_EQ(nullptr, day) << "(" << key.first << ", " << key.second << ")";
  }
  MyDay* leapDay = nullptr;
  schedule.GetDay(29, 2, &leapDay);
  EXPECT_NE(nullptr, leapDay);
}

TEST(MyScheduleClearOld, KeysWithoutDaysAreSkippedAndOtherKindsKeepNothing) {
  MySchedule weekly;
  weekly.m_kind = 2;
  // Only one of the seven weekly keys has a day, so ClearOld must pass over the other six without
  // creating days for them. The daily day belongs to another kind and goes.
  weekly.AddTime(3, 16, 60, 120);
  weekly.AddTime(0, 256, 0, 1440);
  weekly.ClearOld();
  EXPECT_EQ(1u, DayCount(weekly));
  EXPECT_EQ((std::set<Key>{Key(3, 16)}), Held(weekly, AllGridKeys()));

  MySchedule strange(1);
  strange.m_kind = 3;
  strange.ClearOld();
  EXPECT_EQ(0u, DayCount(strange));
}

// The dates a walk visits, in order.
template <class Calendar = LocalCalendar>
std::vector<Key> WalkedDates(const Calendar& calendar = Calendar()) {
  std::vector<Key> visited;
  ForEachDateOf1992([&](int day, int month) { visited.push_back(Key(day, month)); }, calendar);
  return visited;
}

void ExpectEveryDateOnceInOrder(const std::vector<Key>& visited) {
  // The size must be asserted before the loop, which indexes visited by the positions of expected.
  // A fatal failure here leaves only this helper, not the calling test.
  ASSERT_EQ(366u, visited.size());
  std::vector<Key> expected;
  const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= kDays[month - 1]; ++day) expected.push_back(Key(day, month));
  }
  for (size_t k = 0; k < expected.size(); ++k) {
    ASSERT_EQ(expected[k], visited[k]) << "step " << k;
  }
}

TEST(LeapYearWalk, VisitsEveryDateOf1992OnceInOrder) { ExpectEveryDateOnceInOrder(WalkedDates()); }

// A southern-hemisphere calendar: ten hours ahead of UTC, eleven in summer time, which ends on
// 1 March 1992 at 03:00 (a 25-hour day) before it starts again on 25 October at 02:00 (a 23-hour
// day). Adding 24 hours to 1 March 00:00 would land on 1 March 23:00.
struct SouthernCalendar {
  static constexpr __time64_t kHour = 3600;
  static __time64_t Utc(int year, int month, int day, int hour) {
    struct tm date = {};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = hour;
    return _mkgmtime64(&date);
  }
  static bool SummerTime(__time64_t when) {
    // Each limit is a local time less the offset in force just before the change: 1 March 03:00
    // less 11 hours is 29 February 16:00 UTC, and 25 October 02:00 less 10 hours is 24 October
    // 16:00 UTC. All times outside these two limits count as summer, so the rule holds only around
    // 1992.
    return when < Utc(1992, 3, 1, 3) - 11 * kHour || when >= Utc(1992, 10, 25, 2) - 10 * kHour;
  }
  bool ToLocal(__time64_t when, struct tm* date) const {
    __time64_t local = when + (SummerTime(when) ? 11 : 10) * kHour;
    if (_gmtime64_s(date, &local) != 0) return false;
    date->tm_isdst = SummerTime(when) ? 1 : 0;
    return true;
  }
  __time64_t FromLocal(struct tm* date) const {
    // _mkgmtime64 normalises the structure it is given, so it works on a copy and the caller's
    // fields change only through ToLocal below.
    struct tm fields = *date;
    __time64_t local = _mkgmtime64(&fields);
    if (local == -1) return -1;
    // Tries the summer offset first and falls back to ten hours if the result is not in summer
    // time. A clock time that occurs twice, such as 1 March 02:30, therefore means its first
    // occurrence; one that is skipped, 25 October 02:30, becomes 16:30 UTC the day before, which
    // reads back as 03:30.
    __time64_t when = local - 11 * kHour;
    if (!SummerTime(when)) when = local - 10 * kHour;
    // Writes the normalised date back, as mktime does, so a day past the end of a month comes out
    // as a date of the next month.
    return ToLocal(when, date) ? when : -1;
  }
};

TEST(LeapYearWalk, DaylightSavingDaysOf23And25HoursNeitherRepeatNorSkipADate) {
  SouthernCalendar calendar;
  struct tm midnight = {};
  midnight.tm_year = 92;
  midnight.tm_mon = 2;
  midnight.tm_mday = 1;
  midnight.tm_isdst = -1;
  struct tm later = {};
  // Midnight at eleven hours ahead is 29 February 13:00 UTC. A day later the offset is ten hours,
  // so 13:00 UTC reads as 23:00, still on 1 March.
  ASSERT_TRUE(calendar.ToLocal(calendar.FromLocal(&midnight) + 24 * 3600, &later));
  ASSERT_EQ(1, later.tm_mday) << "the calendar must have a 25-hour day for this test to mean much";
  ASSERT_EQ(23, later.tm_hour);

  ExpectEveryDateOnceInOrder(WalkedDates(calendar));
}

// A schedule with two resources and two days with ranges.
void FillSource(MySchedule& source) {
  source.m_name = L"Night";
  source.m_kind = 2;
  MyResource resource;
  resource.SetName(L"A");
  resource.m_keyName = L"A";
  resource.m_nodeName = L"NODE";
  source.m_resources.AddTail(resource);
  resource.SetName(L"B");
  resource.m_keyName = L"B";
  source.m_resources.AddTail(resource);
  source.AddTime(1, 16, 0, 60);
  source.AddTime(1, 16, 1380, 1440);
  // A yearly date in a schedule of the weekly kind: copying must carry days of every grid over,
  // whatever the kind, where ClearOld would drop this one.
  source.AddTime(29, 2, 100, 200);
}

void ExpectLikeSource(MySchedule& copy) {
  EXPECT_EQ(L"Night", copy.GetName());
  EXPECT_EQ(2, copy.m_kind);
  ASSERT_EQ(2, copy.m_resources.GetCount());
  EXPECT_EQ(L"A", copy.m_resources.GetHead().GetName());
  EXPECT_EQ(L"NODE", copy.m_resources.GetHead().m_nodeName);
  EXPECT_EQ(L"B", copy.m_resources.GetTail().m_keyName);
  EXPECT_EQ(2u, DayCount(copy));
  EXPECT_EQ((std::set<Key>{Key(1, 16), Key(29, 2)}), Held(copy, AllGridKeys()));
  EXPECT_EQ((RangeList{{0, 60}, {1380, 1440}}),
            Ranges(copy, 1, 16));
  EXPECT_EQ((RangeList{{100, 200}}),
            Ranges(copy, 29, 2));
}

TEST(MyScheduleCopy, CopiesOwnTheirDaysAndResources) {
  MySchedule* source = new MySchedule();
  FillSource(*source);
  MySchedule copied(*source);
  // Starts with all 381 days so that the assignment has something to remove.
  MySchedule assigned(1);
  assigned = *source;
  {
    SCOPED_TRACE("copy constructor");
    ExpectLikeSource(copied);
  }
  {
    SCOPED_TRACE("assignment");
    ExpectLikeSource(assigned);
    MyDay* day = nullptr;
    assigned.GetDay(0, 256, &day);
    EXPECT_EQ(nullptr, day) << "the target's former days are gone";
  }
  MyDay* sourceDay = nullptr;
  MyDay* copyDay = nullptr;
  source->GetDay(1, 16, &sourceDay);
  copied.GetDay(1, 16, &copyDay);
  EXPECT_NE(sourceDay, copyDay);

  // Changing the copy leaves the source alone ...
  copied.SubTime(1, 16, 0, 1440);
  copied.m_resources.GetHead().m_keyName = L"changed";
  EXPECT_EQ(2u, Ranges(*source, 1, 16).size());
  EXPECT_EQ(L"A", source->m_resources.GetHead().m_keyName);
  // ... and destroying the source leaves the copies whole.
  delete source;
  SCOPED_TRACE("after the source is gone");
  ExpectLikeSource(assigned);

  MySchedule& self = assigned;
  // An assignment that cleared its own days and resources before copying would lose them here,
  // since source and target are the same object.
  assigned = self;
  ExpectLikeSource(assigned);
}

}  // namespace
