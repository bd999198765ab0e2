// The walk over the calendar dates of 1992 that schedules, group loading and group writing share.
#pragma once

#include <ctime>
#include <vector>

// The calendar the walk runs on: the C runtime's 64-bit calendar time in local time. Tests put
// a calendar with chosen daylight-saving changes in its place.
struct LocalCalendar {
  // The calendar time of the local `date` (normalising it, as mktime does), or -1.
  __time64_t FromLocal(struct tm* date) const { return _mktime64(date); }
  // The local date and time of `when`; false when it cannot be converted.
  bool ToLocal(__time64_t when, struct tm* date) const {
    return _localtime64_s(date, &when) == 0;
  }
};

// Calls visit(day of month, month) for each date of the leap year 1992, from 1 January to
// 31 December, once each and in order: 366 calls, 29 February included. The walk starts at
// 00:00:00 on 1 January with daylight saving left to the calendar. Each step moves to the next
// calendar date rather than adding 24 hours, so a day of 23 or 25 hours at a daylight-saving
// change neither repeats nor skips a date.
template <class Visit, class Calendar = LocalCalendar>
void ForEachDateOf1992(Visit visit, const Calendar& calendar = Calendar()) {
  const int kYear = 1992 - 1900;
  struct tm date = {};
  date.tm_year = kYear;
  date.tm_mday = 1;
  date.tm_isdst = -1;
  for (__time64_t when = calendar.FromLocal(&date); when != -1; when = calendar.FromLocal(&date)) {
    if (!calendar.ToLocal(when, &date) || date.tm_year != kYear) return;
    visit(date.tm_mday, date.tm_mon + 1);
    date.tm_mday += 1;
    date.tm_hour = 0;
    date.tm_min = 0;
    date.tm_sec = 0;
    date.tm_isdst = -1;
  }
}

// One date of 1992.
struct DateOf1992 {
  int day;    // of the month, 1..31
  int month;  // 1..12
};

// The dates ForEachDateOf1992 visits on the local calendar, walked once per process and kept:
// the walk takes the same steps for every day of a run, and every reader of a yearly grid walks
// it for each schedule.
inline const std::vector<DateOf1992>& DatesOf1992() {
  static const std::vector<DateOf1992> dates = [] {
    std::vector<DateOf1992> walked;
    ForEachDateOf1992([&walked](int day, int month) { walked.push_back({day, month}); });
    return walked;
  }();
  return dates;
}
