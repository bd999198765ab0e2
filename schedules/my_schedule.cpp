// MySchedule: the day grid, its filled initialisation, deep copies and the drop of stale days.
#include "schedules/my_schedule.h"

#include <utility>
#include <vector>

#include "schedules/day_map_codec.h"
#include "schedules/leap_year_walk.h"

namespace {
// The whole day, in minutes.
constexpr unsigned long kDayStart = 0;
constexpr unsigned long kDayEnd = 1440;

// Calls visit(key text, day) for every day of `days`, through the table's own iteration.
template <class Visit>
void ForEachDay(hashTable& days, Visit visit) {
  void* cursor = nullptr;
  CString key;
  void* value = nullptr;
  while (days.GetNext(cursor, key, value)) visit(key, static_cast<MyDay*>(value));
}
}  // namespace

MySchedule::MySchedule(int init) : m_resources(LIST_BLOCK_SIZE), m_kind(kScheduleDaily), m_days(HASH_TABLE_SIZE) {
  Init(init);
}

MySchedule::MySchedule(CString name, int init)
    : m_name(name), m_resources(LIST_BLOCK_SIZE), m_kind(kScheduleDaily), m_days(HASH_TABLE_SIZE) {
  Init(init);
}

MySchedule::MySchedule(MySchedule& source)
    : m_resources(LIST_BLOCK_SIZE), m_kind(kScheduleDaily), m_days(HASH_TABLE_SIZE) {
  *this = source;
}

MySchedule& MySchedule::operator=(MySchedule& source) {
  if (this == &source) return *this;
  m_kind = source.m_kind;
  m_name = source.m_name;
  m_resources.RemoveAll();
  for (POSITION pos = source.m_resources.GetHeadPosition(); pos != nullptr;) {
    m_resources.AddTail(source.m_resources.GetNext(pos));
  }
  DestroyDays();
  ForEachDay(source.m_days, [this](CString& key, MyDay* day) {
    m_days.Add(new MyDay(*day), static_cast<const wchar_t*>(key));
  });
  return *this;
}

MySchedule::~MySchedule() { DestroyDays(); }

CString MySchedule::GetName() { return m_name; }

int MySchedule::AddDay(int a, int b, MyDay* day) {
  unsigned long key = DayKey(a, b);
  if (FindDay(key) != nullptr) return 0;
  m_days.Add(day, key);
  return 1;
}

void MySchedule::GetDay(int a, int b, MyDay** day) { *day = FindDay(DayKey(a, b)); }

void MySchedule::AddTime(int a, int b, unsigned long start, unsigned long end) {
  if (start > end) return;
  unsigned long key = DayKey(a, b);
  MyDay* day = FindDay(key);
  if (day == nullptr) {
    day = new MyDay();
    m_days.Add(day, key);
  }
  day->AddTime(start, end);
}

void MySchedule::SubTime(int a, int b, unsigned long start, unsigned long end) {
  if (start > end) return;
  MyDay* day = FindDay(DayKey(a, b));
  if (day != nullptr) day->SubTime(start, end);
}

int MySchedule::GetDayTime(int a, int b, unsigned long index, unsigned long* start,
                           unsigned long* end) {
  MyDay* day = FindDay(DayKey(a, b));
  if (day == nullptr) return 0;
  return day->GetTime(index, start, end);
}

void MySchedule::ClearOld() {
  // The days of the current grid are copied aside in grid order, every day is destroyed, and
  // the copies are filed again in that order: what a scratch schedule would hold and hand back,
  // without a table of its own and key texts between the two. A day whose array is exactly its
  // values, as a copy's would be, hands the array to its copy instead: it is destroyed next.
  std::vector<std::pair<unsigned long, MyDay*>> kept;
  auto keep = [this, &kept](int a, int b) {
    const unsigned long key = DayKey(a, b);
    MyDay* day = FindDay(key);
    if (day == nullptr) return;
    MyDay* copy;
    if (day->m_numTimes != 0 && day->m_numFree == 0) {
      copy = new MyDay;
      std::swap(copy->m_numTimes, day->m_numTimes);
      std::swap(copy->m_times, day->m_times);
    } else {
      copy = new MyDay(*day);
    }
    kept.emplace_back(key, copy);
  };
  switch (m_kind) {
    case kScheduleDaily:
      keep(0, kDailyGrid);
      break;
    case kScheduleWeekly:
      for (int weekday = 0; weekday < kWeekDays; ++weekday) keep(weekday, kWeeklyGrid);
      break;
    case kScheduleYearly:
      kept.reserve(DatesOf1992().size());
      for (const DateOf1992& date : DatesOf1992()) keep(date.day, date.month);
      break;
    default:
      // No other kind is ever produced; such a schedule keeps no day, like any stale grid.
      break;
  }
  DestroyDays();
  for (const std::pair<unsigned long, MyDay*>& day : kept) m_days.Add(day.second, day.first);
}

void MySchedule::Init(int init) {
  m_kind = kScheduleDaily;
  if (init == 0) return;
  AddTime(0, kDailyGrid, kDayStart, kDayEnd);
  for (int weekday = 0; weekday < kWeekDays; ++weekday) {
    AddTime(weekday, kWeeklyGrid, kDayStart, kDayEnd);
  }
  AddTime(0, kUnusedGrid, kDayStart, kDayEnd);
  // Every (day, month) pair, the six that no calendar has included; ClearOld drops those.
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= 31; ++day) AddTime(day, month, kDayStart, kDayEnd);
  }
}

void MySchedule::DestroyDays() {
  // The table's own walk over the values, which writes out no key text: a walk that a caller
  // left unfinished is run out first, so that this one starts at the first day.
  void* day = nullptr;
  while (m_days.FindNext(day)) {
  }
  while (m_days.FindNext(day)) delete static_cast<MyDay*>(day);
  m_days.Clear();
}

MyDay* MySchedule::FindDay(unsigned long key) {
  void* day = nullptr;
  if (!m_days.Find(key, day)) return nullptr;
  return static_cast<MyDay*>(day);
}

