// The walk over the calendar dates of 1992 that schedules, group loading and group writing share.
#pragma once

#include <ctime>

// Calls visit(day of month, month) for each date of the leap year 1992, from 1 January to
// 31 December, once each and in order: 366 calls, 29 February included. The walk runs on the
// C runtime's 64-bit calendar time in local time, from 00:00:00 on 1 January with daylight
// saving left to the calendar. Each step moves to the next calendar date rather than adding 24
// hours, so a day of 23 or 25 hours at a daylight-saving change neither repeats nor skips a date.
template <class Visit>
void ForEachDateOf1992(Visit visit) {
  struct tm date = {};
  date.tm_year = 1992 - 1900;
  date.tm_mon = 0;
  date.tm_mday = 1;
  date.tm_isdst = -1;
  __time64_t when = _mktime64(&date);
  while (when != -1) {
    struct tm* local = _localtime64(&when);
    if (local == nullptr || local->tm_year != 1992 - 1900) return;
    struct tm next = *local;
    visit(next.tm_mday, next.tm_mon + 1);
    next.tm_mday += 1;
    next.tm_hour = 0;
    next.tm_min = 0;
    next.tm_sec = 0;
    next.tm_isdst = -1;
    when = _mktime64(&next);
  }
}
