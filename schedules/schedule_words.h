// Schedules in words: the days of each kind of grid with their labels, and the in-service
// ranges of a day as text. The window, the terminal and the backup comparison say them alike.
#pragma once

#include <vector>

#include "framework/cstring.h"
#include "iface/zenquil_export.h"

class MySchedule;

// One day of a schedule's grid: its address (a, b) and what the user calls it.
struct ScheduleDay {
  int a;
  int b;
  CString label;
};

// The days of the grid of schedule kind `kind`, in order: daily one ("Every day"), weekly seven
// (Sunday first, as the weekly view keeps its day maps), yearly the 366 dates of the leap year
// the yearly grid holds ("1 Jan" to "31 Dec"). Any other kind has none.
ZENQUIL_API std::vector<ScheduleDay> DaysOfKind(int kind);

// "daily", "weekly", "yearly", or "kind N" for another value.
ZENQUIL_API CString KindName(int kind);
// "Sunday" to "Saturday" for 0 to 6; "" otherwise.
ZENQUIL_API const wchar_t* WeekdayName(int index);
// "Sun" to "Sat" for 0 to 6; "" otherwise.
inline CString ShortWeekdayName(int index) { return CString(WeekdayName(index)).Left(3); }
// "Jan" to "Dec" for 1 to 12; "" otherwise.
ZENQUIL_API const wchar_t* MonthName(int month);
// "25 Dec".
ZENQUIL_API CString DateLabel(int month, int day);
// "08:05" for 485 minutes; "24:00" for the end of the day.
ZENQUIL_API CString TimeText(unsigned long minutes);

// The ranges of day (a, b) of `schedule` as "08:00-12:00, 13:00-17:00"; "out of service" when it
// has none.
ZENQUIL_API CString DayRangesText(MySchedule& schedule, int a, int b);
