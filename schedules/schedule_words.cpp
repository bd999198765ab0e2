// Schedules in words: day labels and range texts.
#include "schedules/schedule_words.h"

#include "schedules/day_map_codec.h"
#include "schedules/leap_year_walk.h"
#include "schedules/my_schedule.h"

// Puts schedule kinds, days and times into words. DaysOfKind pairs each (a, b) address with its
// label, and DayRangesText takes such an address and joins the ranges that GetDayTime returns
// until it gives 0. The name tables answer an index out of range with an empty string.
std::vector<ScheduleDay> DaysOfKind(int kind) {
  std::vector<ScheduleDay> days;
  if (kind == kScheduleDaily) days.push_back({0, kDailyGrid, L"Every day"});
  if (kind == kScheduleWeekly) {
    for (int index = 0; index < kWeekDays; ++index) {
      days.push_back({index, kWeeklyGrid, WeekdayName(index)});
    }
  }
  if (kind == kScheduleYearly) {
    // The address is (day, month) while DateLabel takes the month first; both are int, so swapped
    // arguments would still compile.
    ForEachDateOf1992([&days](int day, int month) {
      days.push_back({day, month, DateLabel(month, day)});
    });
  }
  return days;
}

CString KindName(int kind) {
  if (kind == kScheduleDaily) return L"daily";
  if (kind == kScheduleWeekly) return L"weekly";
  if (kind == kScheduleYearly) return L"yearly";
  CString name;
  name.Format(L"kind %d", kind);
  return name;
}

const wchar_t* WeekdayName(int index) {
  static const wchar_t* const kNames[] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                          L"Thursday", L"Friday", L"Saturday"};
  return index >= 0 && index < kWeekDays ? kNames[index] : L"";
}

const wchar_t* MonthName(int month) {
  static const wchar_t* const kNames[] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                          L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};
  return month >= 1 && month <= 12 ? kNames[month - 1] : L"";
}

CString DateLabel(int month, int day) {
  CString label;
  label.Format(L"%d %s", day, MonthName(month));
  return label;
}

CString TimeText(unsigned long minutes) {
  CString text;
  // Hours do not wrap at midnight: 1439 gives 23:59 and 1440 gives 24:00.
  text.Format(L"%02lu:%02lu", minutes / 60, minutes % 60);
  return text;
}

CString DayRangesText(MySchedule& schedule, int a, int b) {
  CString text;
  unsigned long start = 0, end = 0;
  for (unsigned long i = 0; schedule.GetDayTime(a, b, i, &start, &end); ++i) {
    if (i > 0) text += L", ";
    text += TimeText(start) + L"-" + TimeText(end);
  }
  // The text is empty only when the first GetDayTime call returned 0, for a missing day or one
  // without ranges.
  return text.IsEmpty() ? CString(L"out of service") : text;
}
