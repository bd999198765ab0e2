// Decoding the system configuration's schedule sets into schedules: day maps into days, the
// set's resource names into resource copies.
#pragma once

#include "framework/cstring.h"
#include "iface/zenquil_export.h"

class MySchedule;
class ScSchedule;
class ScScheduleSet;

// Gives *target the name of *schedule and the kind and days of its view: view type 1 is daily
// (days (j, 256)), 2 weekly (days (j, 16)), j counting the view's day maps from 0; 3 to 6 are
// yearly (days (day of month, month) for the 366 dates of 1992, each read from the map
// (month - 1) * 31 + (day - 1)). Every set five-minute slot i adds the range 5i..5i + 5, so
// neighbouring slots become one range and slot 287 ends at 1440; days without a set slot are
// not created. Days are added to those the target has. A view of another type adds no day and
// leaves the kind as it was; the maps of a yearly view that holds fewer than 372 are read as far
// as they go. Reads *schedule only; null arguments do nothing.
ZENQUIL_API void ReadScheduleDays(ScSchedule* schedule, MySchedule* target);

// Appends to target->m_resources one resource per resource name of *set, in the set's order:
// name and key name the resource name, node name `node`, empty key lists. Walks the set's own
// resource-name cursor; reads nothing else. Null arguments do nothing.
ZENQUIL_API void ReadSetResources(ScScheduleSet* set, MySchedule* target, CString node);
