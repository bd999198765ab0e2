// MyDay: the in-service time ranges of one day, kept as a sorted list of range boundaries.
#pragma once

#include <cstddef>

#include "iface/zenquil_export.h"

// One day of a schedule. The boundaries at even positions open a range and the next odd one
// closes it; values are minutes since midnight (0 to 1440) to the rest of the system, plain
// unsigned numbers here. After every public operation the count is even and the values ascend.
class ZENQUIL_API MyDay {
 public:
  // An empty day: no ranges, no array.
  MyDay();
  // A deep copy of `source`, with an array of exactly its number of values.
  MyDay(MyDay& source);
  // Replaces this day's ranges with a copy of `source`'s; self-assignment changes nothing.
  MyDay& operator=(const MyDay& source);
  // Frees the array.
  ~MyDay();

  // A day's own twelve bytes come from the library's pool of day places (schedules/day_pool.h)
  // rather than a heap block each: a store holds hundreds of days per yearly schedule.
  static void* operator new(size_t bytes);
  static void operator delete(void* day, size_t bytes);

  // Puts the closed range start..end in service, merging it with every range it touches or
  // overlaps. A reversed range (start > end) is ignored; start == end is a zero-length range.
  void AddTime(unsigned long start, unsigned long end);
  // Takes the closed range start..end out of service; the cut points stay as boundaries, so a
  // range that only touches start..end is unchanged. A reversed range is ignored.
  void SubTime(unsigned long start, unsigned long end);
  // Range number `index` in ascending order: writes its ends to *start and *end and returns 1;
  // returns 0 and writes nothing when there is no such range.
  int GetTime(unsigned long index, unsigned long* start, unsigned long* end);

  unsigned long m_numTimes;  // boundary values in use
  unsigned long* m_times;    // the boundaries, C heap, null until the first value
  long m_numFree;            // allocated elements behind the used ones

 private:
  // The union (add) or difference of the day and start..end. A day whose boundaries ascend is
  // cut by binary search and changed in place; any other day (a caller may have written
  // m_times) goes the way the operations are defined, by a linear cut and a re-sort, and so
  // does a day whose array cannot grow. Both ways give the same boundaries and free room.
  void Change(unsigned long start, unsigned long end, bool add);
  // The defined way: Cut, WipeOut, Insert the new boundaries, ReSort.
  void ChangeByResort(unsigned long start, unsigned long end, bool add);
  // True when the boundaries ascend and the array's room is what the counts say, so that the
  // change can be made in place.
  bool InPlaceChangeable() const;
  // Replaces the values at positions i..j-1 of the ascending list by the `count` (at most 2)
  // values of `added`, which belong there. The free room and any growth (to exactly the new
  // count) come out as wiping and inserting one by one would leave them. False, with the day
  // unchanged, when the array cannot grow.
  bool Splice(unsigned long i, unsigned long j, const unsigned long* added, unsigned long count);
  // Cut positions of start..end (before any change): i is the first value >= start, j the first
  // at or after i that is > end, both found by a scan from the front. Returns false, leaving
  // the day alone, for a reversed range.
  bool Cut(unsigned long start, unsigned long end, unsigned long* i, unsigned long* j) const;
  // 1 when a cut at `position` lies inside an in-service range (odd position), else 0.
  int On(unsigned long position) const;
  // Removes the values at positions from..to-1; their room is kept as free room.
  void WipeOut(unsigned long from, unsigned long to);
  // Appends `value` unsorted, growing the array by one element only when no free room is left.
  // A growth that fails drops the value rather than writing through a null array.
  void Insert(unsigned long value);
  // Sorts the used values ascending.
  void ReSort();
  // qsort comparison of two unsigned long values.
  static int __cdecl CompareTimes(const void* left, const void* right);
  // Makes this day hold a copy of `count` values from `values`, in an array of exactly that size.
  void CopyFrom(const unsigned long* values, unsigned long count);
};
