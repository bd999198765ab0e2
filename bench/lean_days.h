// The anchors' lean ways to the day results the library computes: a binary-search merge on a
// day's boundary list, days straight from the set slots of a day map, and day maps filled
// straight from the days. They keep the day's contract (boundaries, array size, free room) but
// nothing else: no checks of their input, no calendar walk.
#pragma once

#include <string>

#include "iface/sysconfig.h"
#include "schedules/my_day.h"
#include "schedules/my_schedule.h"

// Kinds of schedule, and the grid selectors (the b of a day's (a, b)) of daily and weekly days.
constexpr int kLeanDaily = 1;
constexpr int kLeanWeekly = 2;
constexpr int kLeanYearly = 4;
constexpr int kLeanDailyGrid = 256;
constexpr int kLeanWeeklyGrid = 16;

// AddTime (add true) or SubTime on a day whose boundaries ascend: both cuts by binary search,
// the new boundaries put in place, the array grown only to the new count when its room runs out.
void LeanChangeDay(MyDay& day, unsigned long start, unsigned long end, bool add);

// A new day holding one range per run of set slots of `map` (read in one GetWords), with an array
// of exactly its boundaries; null when no slot is set.
MyDay* LeanDayFromMap(const ScDayMap& map);
// The same from the 72 hexadecimal digits of a stored day map; null when no slot is set.
MyDay* LeanDayFromDigits(const std::string& digits);

// Calls visit(day of month, month, map index) for the 366 dates of 1992 in order, from a table
// of month lengths.
template <class Visit>
void ForEachLeanDate(Visit visit) {
  static const int kMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= kMonthDays[month - 1]; ++day) visit(day, month, (month - 1) * 31 + day - 1);
  }
}

// Gives the clear `map` the slots of every range of `day` (start / 5 up to but excluding
// end / 5), in one SetWords.
void LeanFillMap(const MyDay& day, ScDayMap& map);

// Files `day` under (a, b) of `schedule` as the schedules key their days.
void LeanFileDay(MySchedule& schedule, int a, int b, MyDay* day);
