// Schedules in words: the days of each kind of grid, their labels, the in-service ranges of a
// day as text, and a whole schedule drawn as text rows under a 24-hour ruler.
#pragma once

#include <utility>
#include <vector>

#include "framework/cstring.h"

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
std::vector<ScheduleDay> DaysOfKind(int kind);

// "daily", "weekly", "yearly", or "kind N" for another value.
CString KindName(int kind);
// "Sunday" to "Saturday" for 0 to 6.
const wchar_t* WeekdayName(int index);
// "Jan" to "Dec" for 1 to 12.
const wchar_t* MonthName(int month);
// "25 Dec".
CString DateLabel(int month, int day);
// "08:05" for 485 minutes; "24:00" for the end of the day.
CString TimeText(unsigned long minutes);

// The ranges of day (a, b) of `schedule` as "08:00-12:00, 13:00-17:00" (with `dash` between the
// times); "out of service" when it has none.
CString DayRangesText(MySchedule& schedule, int a, int b, const wchar_t* dash = L"-");
// The ranges of a day read back from such a text: times "hh:mm" (to "24:00") in pairs joined by
// '-' or an en dash and separated by commas, or "out of service" for none; a label before ": "
// ("Monday: 08:00-12:00") is skipped. False, and `ranges` untouched, when the text is not that.
bool ParseDayRanges(const CString& text, std::vector<std::pair<unsigned long, unsigned long>>* ranges);
// Marks in `slots` which of the 288 five-minute slots of day (a, b) are in service, as the node
// store keeps them (see grid::SlotsOfRange); all false when the schedule has no such day.
void InServiceSlots(MySchedule& schedule, int a, int b, bool (&slots)[288]);
// How many of the day's 288 five-minute slots (a, b) has in service, counted as the node store
// keeps them (see grid::SlotsOfRange).
int SlotsInService(MySchedule& schedule, int a, int b);

// One line per day of `schedule`'s grid, "Monday: 08:00-12:00, 13:00-17:00"; a yearly schedule
// lists only the dates with time in service, then one line for every other date.
std::vector<CString> RangeLines(MySchedule& schedule);

// `schedule` drawn as text: a ruler of the 24 hours, then one row per day, a character per
// quarter hour: '#' all of it in service, '+' part of it, '.' none. A yearly schedule lists the
// dates with time in service and ends with a line for the rest.
std::vector<CString> ScheduleTextGrid(MySchedule& schedule);
