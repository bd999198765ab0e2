// MyDay: range union and difference by cutting the boundary list and judging the cut parities.
#include "schedules/my_day.h"

#include <cstdlib>
#include <cstring>

MyDay::MyDay() : m_numTimes(0), m_times(nullptr), m_numFree(0) {}

MyDay::MyDay(MyDay& source) : m_numTimes(0), m_times(nullptr), m_numFree(0) {
  CopyFrom(source.m_times, source.m_numTimes);
}

MyDay& MyDay::operator=(const MyDay& source) {
  if (this != &source) CopyFrom(source.m_times, source.m_numTimes);
  return *this;
}

MyDay::~MyDay() { free(m_times); }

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

void MyDay::AddTime(unsigned long start, unsigned long end) {
  unsigned long i, j;
  if (!Cut(start, end, &i, &j)) return;
  WipeOut(i, j);
  // A boundary is inserted only where its side of the new range lies outside every old range.
  if (!On(i)) Insert(start);
  if (!On(j)) Insert(end);
  ReSort();
}

void MyDay::SubTime(unsigned long start, unsigned long end) {
  unsigned long i, j;
  if (!Cut(start, end, &i, &j)) return;
  WipeOut(i, j);
  // A cut inside a range leaves that range ending at start or resuming at end.
  if (On(i)) Insert(start);
  if (On(j)) Insert(end);
  ReSort();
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
