// Turning a schedule into the system configuration's five-minute day maps.
#pragma once

#include "iface/zenquil_export.h"

class MySchedule;
class ScSchedule;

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
