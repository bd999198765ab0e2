// MySchedule: one schedule set of a resource group, with its resources and its grid of days.
#pragma once

#include "framework/clist.h"
#include "framework/cstring.h"
#include "iface/plugin_support.h"
#include "iface/zenquil_export.h"
#include "resources/my_resource.h"
#include "schedules/my_day.h"

// A schedule: a name (also its schedule set's name), copies of the resources it applies to, a
// kind (1 daily, 2 weekly, 4 yearly) and a grid of days. A day is addressed by (a, b), filed
// under the key (a << 16) | b:
//   daily  (0, 256);  weekly (0..6, 16);  yearly (day of month 1..31, month 1..12);
//   (0, 512) is a day only a filled construction creates.
// The grid keeps the days of every kind until ClearOld drops those not of the current kind.
// The schedule owns its days and its resource copies.
class ZENQUIL_API MySchedule {
 public:
  // Empty name and resources, kind 1 (daily). A non-zero `init` puts every day of every grid
  // in service all day (0 to 1440); 0 leaves the schedule without days.
  explicit MySchedule(int init = 0);
  // As above, with the given name.
  MySchedule(CString name, int init);
  // A deep copy of `source`: its own days and resource copies.
  MySchedule(MySchedule& source);
  // Replaces kind, name, resources and days with copies of `source`'s; self-assignment changes
  // nothing. Day pointers obtained from GetDay before are no longer this schedule's days.
  MySchedule& operator=(MySchedule& source);
  // Destroys every day, the resources and the name.
  ~MySchedule();

  // A copy of m_name.
  CString GetName();
  // Files `day` (a heap object) under (a, b) and takes it over: 1. When (a, b) already has a
  // day: 0, and `day` stays the caller's.
  int AddDay(int a, int b, MyDay* day);
  // *day := the day filed under (a, b), still owned by the schedule, or null when there is none.
  void GetDay(int a, int b, MyDay** day);
  // Puts start..end in service on day (a, b), creating the day when it has none. A reversed
  // range (start > end) does nothing and creates no day.
  void AddTime(int a, int b, unsigned long start, unsigned long end);
  // Takes start..end out of service on day (a, b). Does nothing for a reversed range or a
  // missing day; a day left empty stays in the grid.
  void SubTime(int a, int b, unsigned long start, unsigned long end);
  // Range `index` of day (a, b) as MyDay::GetTime gives it; 0 (nothing written) when the day
  // is missing or has no such range.
  int GetDayTime(int a, int b, unsigned long index, unsigned long* start, unsigned long* end);
  // Keeps only the days of the current kind's grid (for yearly: the 366 real dates of a leap
  // year) and drops every other day. The kept days are new objects with the same ranges.
  void ClearOld();

  CString m_name;
  CList<MyResource, MyResource&> m_resources;
  int m_kind;
  hashTable m_days;  // day key -> owned MyDay*

 private:
  // Sets the kind to daily and, when `init` is non-zero, fills every grid (see the constructor).
  void Init(int init);
  // Destroys every day and empties the table.
  void DestroyDays();
  // The day filed under `key`, or null.
  MyDay* FindDay(unsigned long key);
};
