// MyDay: range union and difference by cutting the boundary list and judging the cut parities.
#include "schedules/my_day.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "schedules/day_pool.h"

MyDay::MyDay() : m_numTimes(0), m_times(nullptr), m_numFree(0) {}

MyDay::MyDay(MyDay& source) : m_numTimes(0), m_times(nullptr), m_numFree(0) {
  CopyFrom(source.m_times, source.m_numTimes);
}

MyDay& MyDay::operator=(const MyDay& source) {
  if (this != &source) CopyFrom(source.m_times, source.m_numTimes);
  return *this;
}

MyDay::~MyDay() { free(m_times); }

void* MyDay::operator new(size_t bytes) { return zq::TakeDayPlace(bytes); }

void MyDay::operator delete(void* day, size_t bytes) { zq::GiveDayPlace(day, bytes); }

// Leaves the day empty (count and free room 0, no array) when `count` is 0 or the copy cannot
// be allocated.
void MyDay::CopyFrom(const unsigned long* values, unsigned long count) {
  free(m_times);
  m_times = nullptr;
  m_numTimes = 0;
  m_numFree = 0;
  if (count == 0) return;
  m_times = static_cast<unsigned long*>(malloc(count * sizeof(unsigned long)));
  if (m_times == nullptr) return;
  memcpy(m_times, values, count * sizeof(unsigned long));
  m_numTimes = count;
}

bool MyDay::Cut(unsigned long start, unsigned long end, unsigned long* i,
                unsigned long* j) const {
  if (start > end) return false;
  unsigned long first = 0;
  while (first < m_numTimes && m_times[first] < start) ++first;
  unsigned long last = first;
  while (last < m_numTimes && m_times[last] <= end) ++last;
  *i = first;
  *j = last;
  return true;
}

void MyDay::AddTime(unsigned long start, unsigned long end) { Change(start, end, true); }

void MyDay::SubTime(unsigned long start, unsigned long end) { Change(start, end, false); }

void MyDay::Change(unsigned long start, unsigned long end, bool add) {
  if (start > end) return;
  if (!InPlaceChangeable()) {
    ChangeByResort(start, end, add);
    return;
  }
  unsigned long* times = m_times;
  const unsigned long i = std::lower_bound(times, times + m_numTimes, start) - times;
  const unsigned long j = std::upper_bound(times + i, times + m_numTimes, end) - times;
  // Adding inserts an end that lies outside every old range; taking out one that lies inside.
  unsigned long added[2];
  unsigned long count = 0;
  if ((On(i) == 0) == add) added[count++] = start;
  if ((On(j) == 0) == add) added[count++] = end;
  if (!Splice(i, j, added, count)) ChangeByResort(start, end, add);
}

void MyDay::ChangeByResort(unsigned long start, unsigned long end, bool add) {
  unsigned long i, j;
  if (!Cut(start, end, &i, &j)) return;
  WipeOut(i, j);
  if ((On(i) == 0) == add) Insert(start);
  if ((On(j) == 0) == add) Insert(end);
  ReSort();
}

bool MyDay::InPlaceChangeable() const {
  // Room the counts do not describe (free room without an array, negative room) is left to the
  // defined way, which is what such a day gets from it.
  if (m_numFree < 0 || (m_times == nullptr && (m_numTimes != 0 || m_numFree != 0))) return false;
  const unsigned long* times = m_times;
  const unsigned long n = m_numTimes;
  // Unrolled, so that the one branch per value is all the scan costs.
  unsigned long k = 1;
  for (; k + 3 < n; k += 4) {
    if (times[k - 1] > times[k] || times[k] > times[k + 1] || times[k + 1] > times[k + 2] ||
        times[k + 2] > times[k + 3]) {
      return false;
    }
  }
  for (; k < n; ++k) {
    if (times[k - 1] > times[k]) return false;
  }
  return true;
}

bool MyDay::Splice(unsigned long i, unsigned long j, const unsigned long* added,
                   unsigned long count) {
  const unsigned long wiped = j - i;
  const unsigned long room = static_cast<unsigned long>(m_numFree) + wiped;
  const unsigned long newCount = m_numTimes - wiped + count;
  unsigned long* times = m_times;
  unsigned long freeAfter = room - count;
  if (count > room || (times == nullptr && count > 0)) {
    // One-by-one growth would end at exactly the new count, with no free room.
    void* grown = realloc(times, newCount * sizeof(unsigned long));
    if (grown == nullptr) return false;
    times = static_cast<unsigned long*>(grown);
    m_times = times;
    freeAfter = 0;
  }
  if (times != nullptr) {
    memmove(times + i + count, times + j, (m_numTimes - j) * sizeof(unsigned long));
    for (unsigned long k = 0; k < count; ++k) times[i + k] = added[k];
  }
  m_numTimes = newCount;
  m_numFree = static_cast<long>(freeAfter);
  return true;
}

int MyDay::GetTime(unsigned long index, unsigned long* start, unsigned long* end) {
  if (index >= m_numTimes / 2) return 0;
  *start = m_times[2 * index];
  *end = m_times[2 * index + 1];
  return 1;
}

int MyDay::On(unsigned long position) const { return (position & 1) ? 1 : 0; }

void MyDay::WipeOut(unsigned long from, unsigned long to) {
  if (to <= from) return;
  memmove(m_times + from, m_times + to, (m_numTimes - to) * sizeof(unsigned long));
  m_numTimes -= to - from;
  m_numFree += static_cast<long>(to - from);
}

void MyDay::Insert(unsigned long value) {
  if (m_times == nullptr) {
    m_times = static_cast<unsigned long*>(malloc(sizeof(unsigned long)));
    if (m_times == nullptr) return;
  } else if (m_numFree > 0) {
    --m_numFree;
  } else {
    void* grown = realloc(m_times, (m_numTimes + 1) * sizeof(unsigned long));
    if (grown == nullptr) return;
    m_times = static_cast<unsigned long*>(grown);
  }
  m_times[m_numTimes++] = value;
}

void MyDay::ReSort() {
  if (m_numTimes > 1) qsort(m_times, m_numTimes, sizeof(unsigned long), CompareTimes);
}

int __cdecl MyDay::CompareTimes(const void* left, const void* right) {
  unsigned long a = *static_cast<const unsigned long*>(left);
  unsigned long b = *static_cast<const unsigned long*>(right);
  return a < b ? -1 : (a > b ? 1 : 0);
}
