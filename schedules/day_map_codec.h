// The day-map codec: how a schedule's days are laid out in a view of five-minute day maps, and
// the decoding of a view into days and the encoding of days into a view. The one place that
// knows the kinds of schedule, the view types and which day each map holds.
#pragma once

#include "iface/zenquil_export.h"

class MySchedule;
class ScSchedule;

// Kinds of schedule (MySchedule::m_kind).
constexpr int kScheduleDaily = 1;
constexpr int kScheduleWeekly = 2;
constexpr int kScheduleYearly = 4;

// Grid selectors, the b of a day's (a, b): the one daily day (0, 256), the weekly days
// (0..6, 16), and (0, 512), a day only a filled construction makes. Yearly days are
// (day of month, month).
constexpr int kDailyGrid = 256;
constexpr int kWeeklyGrid = 16;
constexpr int kUnusedGrid = 512;
constexpr int kWeekDays = 7;

// The key a schedule files day (a, b) under.
inline unsigned long DayKey(int a, int b) {
  return (static_cast<unsigned long>(a) << 16) | static_cast<unsigned long>(b);
}

// How one kind of schedule is laid out in a view.
struct DayMapLayout {
  int kind;
  int viewType;  // the type written; reading takes 3 to 6 as yearly too
  int mapCount;  // the maps written
  int grid;      // map j holds the day (j, grid); 0 for yearly, whose map (m - 1) * 31 + (d - 1)
                 // holds the date (d, m) of 1992
};

// The layout a kind is written with, or null for a kind the system does not produce.
const DayMapLayout* LayoutOfKind(int kind);
// The layout a stored view type is read with (1 daily, 2 weekly, 3 to 6 yearly), or null.
const DayMapLayout* LayoutOfViewType(int viewType);

// Gives *target the name of *schedule and the kind and days of its view: view type 1 is daily
// (days (j, 256)), 2 weekly (days (j, 16)), j counting the view's day maps from 0; 3 to 6 are
// yearly (days (day of month, month) for the 366 dates of 1992, each read from the map
// (month - 1) * 31 + (day - 1)). Every set five-minute slot i adds the range 5i..5i + 5, so
// neighbouring slots become one range and slot 287 ends at 1440; days without a set slot are
// not created. Days are added to those the target has, as adding slot after slot with
// MySchedule::AddTime would add them. A view of another type adds no day and leaves the kind as
// it was; the maps of a yearly view that holds fewer than 372 are read as far as they go. Reads
// *schedule only; null arguments do nothing.
ZENQUIL_API void ReadScheduleDays(ScSchedule* schedule, MySchedule* target);

// Fills `target` with `schedule`'s name and a view of its days:
//   kind 1 (daily)  -> view type 1, one map, from day (0, 256);
//   kind 2 (weekly) -> view type 2, seven maps, map j from day (j, 16);
//   kind 4 (yearly) -> view type 6, 372 maps, map (m - 1) * 31 + (d - 1) from day (d, m) of
//                      each of the 366 dates of 1992; maps of dates that do not exist stay clear.
// A range start..end sets the slots start / 5 up to but excluding end / 5, both truncated, so
// a range inside one slot sets nothing; slots past 287 (a range ending after 1440) are not
// written. A schedule of any other kind gets view type 0 without day maps. The schedule is
// only read; nothing happens when either argument is null.
ZENQUIL_API void WriteScheduleDays(MySchedule* schedule, ScSchedule* target);
