// Binary-search merge, bit scans of day maps and plain map fills for the anchors.
#include "bench/lean_days.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Turns day maps, digit strings and boundary lists into one another. A day is an ascending list of
// minutes in pairs: an even index opens a range, the odd one after it closes it. Slots pass in
// order through AddSlot into a stack buffer, which NewDay copies once the count is known;
// LeanChangeDay edits such a list in place.
constexpr unsigned long kSlotMinutes = 5;

// A new day of `count` boundaries copied from `times`, or null for none.
MyDay* NewDay(const unsigned long* times, unsigned long count) {
  if (count == 0) return nullptr;
  auto* day = new MyDay;
  // Comes from malloc because LeanChangeDay may later realloc it.
  day->m_times = static_cast<unsigned long*>(malloc(count * sizeof(unsigned long)));
  memcpy(day->m_times, times, count * sizeof(unsigned long));
  day->m_numTimes = count;
  return day;
}

// Appends the boundaries of slot `slot` being set, given whether the slot before was set.
void AddSlot(unsigned long* times, unsigned long& count, int slot, bool& inRun, bool set) {
  if (set && !inRun) times[count++] = kSlotMinutes * slot;
  if (!set && inRun) times[count++] = kSlotMinutes * slot;
  inRun = set;
}

}  // namespace

void LeanChangeDay(MyDay& day, unsigned long start, unsigned long end, bool add) {
  if (start > end) return;
  unsigned long* times = day.m_times;
  const unsigned long count = day.m_numTimes;
  // Boundaries equal to start or end fall inside [i, j) and are dropped, so touching ranges join.
  const unsigned long i = std::lower_bound(times, times + count, start) - times;
  const unsigned long j = std::upper_bound(times + i, times + count, end) - times;
  unsigned long added[2];
  unsigned long k = 0;
  // An even index lies outside every range, an odd one inside. Adding 600-900 to {480, 720} gives
  // i = 1, j = 2: only 900 goes in, leaving {480, 900}. Subtracting 600-660 gives i = j = 1 and
  // both cuts go in: {480, 600, 660, 720}.
  if (((i & 1) == 0) == add) added[k++] = start;
  if (((j & 1) == 0) == add) added[k++] = end;
  const unsigned long newCount = count - (j - i) + k;
  unsigned long capacity = count + static_cast<unsigned long>(day.m_numFree);
  if (newCount > capacity) {
    times = static_cast<unsigned long*>(realloc(times, newCount * sizeof(unsigned long)));
    day.m_times = times;
    capacity = newCount;
  }
  // The tail moves before the new boundaries are written, since they may land on its old place.
  memmove(times + i + k, times + j, (count - j) * sizeof(unsigned long));
  for (unsigned long n = 0; n < k; ++n) times[i + n] = added[n];
  day.m_numTimes = newCount;
  day.m_numFree = static_cast<long>(capacity - newCount);
}

MyDay* LeanDayFromMap(const ScDayMap& map) {
  unsigned long times[SC_DAYMAP_SLOTS + 1];
  unsigned long count = 0;
  bool inRun = false;
  unsigned long words[SC_DAYMAP_WORDS];
  map.GetWords(words);
  for (int slot = 0; slot < SC_DAYMAP_SLOTS; ++slot) {
    AddSlot(times, count, slot, inRun, (words[slot / 32] >> (slot % 32)) & 1);
  }
  // A clear slot past the last closes a run that reaches the end of the day.
  AddSlot(times, count, SC_DAYMAP_SLOTS, inRun, false);
  return NewDay(times, count);
}

MyDay* LeanDayFromDigits(const std::string& digits) {
  unsigned long times[SC_DAYMAP_SLOTS + 1];
  unsigned long count = 0;
  bool inRun = false;
  for (size_t d = 0; d < digits.size(); ++d) {
    const char c = digits[d];
    const int value = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    // The highest bit is the earliest slot, unlike in the map's words: 'c' (1100) sets the first
    // two of its four slots.
    for (int bit = 0; bit < 4; ++bit) {
      AddSlot(times, count, static_cast<int>(d * 4 + bit), inRun, (value >> (3 - bit)) & 1);
    }
  }
  AddSlot(times, count, SC_DAYMAP_SLOTS, inRun, false);
  return NewDay(times, count);
}

void LeanFillMap(const MyDay& day, ScDayMap& map) {
  unsigned long words[SC_DAYMAP_WORDS] = {};
  for (unsigned long k = 0; k + 1 < day.m_numTimes; k += 2) {
    // Both ends round down and the end is exclusive: 483-487 gives slot 96 alone.
    const unsigned long last = std::min<unsigned long>(day.m_times[k + 1] / kSlotMinutes,
                                                       SC_DAYMAP_SLOTS);
    for (unsigned long slot = day.m_times[k] / kSlotMinutes; slot < last; ++slot) {
      words[slot / 32] |= 1ul << (slot % 32);
    }
  }
  map.SetWords(words);
}

void LeanFileDay(MySchedule& schedule, int a, int b, MyDay* day) {
  // b must fit in 16 bits to stay clear of a: (1, 16) becomes 0x10010.
  schedule.m_days.Add(day, (static_cast<unsigned long>(a) << 16) | static_cast<unsigned long>(b));
}
