// The reference model of a day's ranges: AddTime and SubTime exactly as they are defined, a cut
// found by scanning from the front, the wipe, the new boundaries appended (an array of one
// element for the first, else the free room, else growth by one element) and a re-sort of the
// whole list. The library's days must come out as this model leaves them: the same values in
// the same order and the same free room.
#pragma once

#include <algorithm>
#include <vector>

class ResortingDay {
 public:
  using Times = std::vector<unsigned long>;

  // AddTime (add) or SubTime of start..end.
  void Change(unsigned long start, unsigned long end, bool add) {
    if (start > end) return;
    size_t i = 0;
    while (i < m_times.size() && m_times[i] < start) ++i;
    size_t j = i;
    while (j < m_times.size() && m_times[j] <= end) ++j;
    m_times.erase(m_times.begin() + i, m_times.begin() + j);
    if ((i % 2 == 0) == add) Insert(start);
    if ((j % 2 == 0) == add) Insert(end);
    std::sort(m_times.begin(), m_times.end());
  }

  // A copy of a day: an array of exactly its values.
  static ResortingDay CopyOf(const Times& times) {
    ResortingDay copy;
    copy.m_times = times;
    copy.m_capacity = times.size();
    copy.m_allocated = !times.empty();
    return copy;
  }
  // The same values in the caller's order, in the same array.
  void Overwrite(const Times& times) { m_times = times; }
  const Times& Values() const { return m_times; }
  long Free() const { return static_cast<long>(m_capacity - m_times.size()); }

 private:
  // Appends `value` to the list, growing the array as the day grows its own.
  void Insert(unsigned long value) {
    if (!m_allocated) {
      m_allocated = true;
      m_capacity = 1;
    } else if (m_capacity == m_times.size()) {
      ++m_capacity;
    }
    m_times.push_back(value);
  }

  Times m_times;
  size_t m_capacity = 0;
  bool m_allocated = false;
};
