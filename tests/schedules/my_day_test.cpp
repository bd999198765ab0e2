// MyDay: range union and difference on the boundary list, copies, and the list invariants.
#include "schedules/my_day.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/resorting_day.h"

namespace {

using Times = std::vector<unsigned long>;

// Builds a day holding exactly `times` (an even, ascending list) through AddTime of its ranges.
void Fill(MyDay& day, const Times& times) {
  for (size_t k = 0; k + 1 < times.size(); k += 2) day.AddTime(times[k], times[k + 1]);
}

Times Boundaries(const MyDay& day) {
  return Times(day.m_times, day.m_times + day.m_numTimes);
}

std::string Describe(const Times& times) {
  std::ostringstream out;
  out << "{";
  for (size_t k = 0; k < times.size(); ++k) out << (k ? ", " : "") << times[k];
  out << "}";
  return out.str();
}

enum class Call { Add, Sub };

struct RangeCase {
  const char* what;
  Times before;
  Call call;
  unsigned long start;
  unsigned long end;
  Times after;
};

const RangeCase kRangeCases[] = {
    // A first range on an empty day.
    {"add to empty", {}, Call::Add, 480, 960, {480, 960}},
    // A range starting where the last one ends melts into it.
    {"add touching end", {480, 960}, Call::Add, 960, 1200, {480, 1200}},
    // A range before every other one stays separate.
    {"add before", {480, 1200}, Call::Add, 0, 60, {0, 60, 480, 1200}},
    // A range across a gap joins both neighbours.
    {"add bridging", {0, 60, 480, 1200}, Call::Add, 30, 500, {0, 1200}},
    // A range inside an existing one changes nothing.
    {"add inside", {0, 1200}, Call::Add, 100, 200, {0, 1200}},
    // Cutting out of the middle of the whole day leaves two ranges.
    {"sub middle", {0, 1440}, Call::Sub, 720, 780, {0, 720, 780, 1440}},
    // Cutting across a gap widens it.
    {"sub across gap", {0, 720, 780, 1440}, Call::Sub, 700, 800, {0, 700, 800, 1440}},
    // Cutting the front of a range.
    {"sub front", {60, 120}, Call::Sub, 0, 90, {90, 120}},
    // Cutting exactly one whole range empties the day.
    {"sub exact", {0, 60}, Call::Sub, 0, 60, {}},
    // The whole day swallows everything.
    {"add whole day", {10, 20, 30, 40, 600, 700}, Call::Add, 0, 1440, {0, 1440}},
    // A zero-length range on an empty day.
    {"add zero length", {}, Call::Add, 300, 300, {300, 300}},
    // A zero-length cut inside a range leaves two touching ranges.
    {"sub zero length inside", {100, 200}, Call::Sub, 150, 150, {100, 150, 150, 200}},
    // Reversed ranges change nothing.
    {"add reversed", {100, 200}, Call::Add, 500, 400, {100, 200}},
    {"sub reversed", {100, 200}, Call::Sub, 150, 120, {100, 200}},
    // Taking out a range that only touches the day leaves it as it was.
    {"sub touching", {0, 60}, Call::Sub, 60, 90, {0, 60}},
    // Nothing to take out of an empty day.
    {"sub from empty", {}, Call::Sub, 0, 1440, {}},
    // A range over several ranges and their gaps spans the smaller start to the larger end.
    {"add covering", {100, 200, 300, 400, 500, 600}, Call::Add, 150, 550, {100, 600}},
    // A start boundary exactly at the new range's end joins the range that follows.
    {"add ending at next start", {500, 600}, Call::Add, 400, 500, {400, 600}},
};

TEST(MyDayRanges, WorkedExamples) {
  for (const RangeCase& row : kRangeCases) {
    SCOPED_TRACE(row.what);
    MyDay day;
    Fill(day, row.before);
    ASSERT_EQ(row.before, Boundaries(day)) << "setting up " << Describe(row.before);
    if (row.call == Call::Add) {
      day.AddTime(row.start, row.end);
    } else {
      day.SubTime(row.start, row.end);
    }
    EXPECT_EQ(row.after, Boundaries(day)) << "got " << Describe(Boundaries(day));
  }
}

TEST(MyDayRanges, GetTimeListsRangesInOrderAndLeavesOutputsBeyondTheLast) {
  MyDay day;
  const unsigned long kSentinel = 0xdeadbeef;
  unsigned long start = kSentinel, end = kSentinel;
  EXPECT_EQ(0, day.GetTime(0, &start, &end)) << "empty day";
  EXPECT_EQ(kSentinel, start);
  EXPECT_EQ(kSentinel, end);

  day.AddTime(900, 1000);
  day.AddTime(0, 60);
  ASSERT_EQ(1, day.GetTime(0, &start, &end));
  EXPECT_EQ(0u, start);
  EXPECT_EQ(60u, end);
  ASSERT_EQ(1, day.GetTime(1, &start, &end));
  EXPECT_EQ(900u, start);
  EXPECT_EQ(1000u, end);
  start = end = kSentinel;
  EXPECT_EQ(0, day.GetTime(2, &start, &end));
  EXPECT_EQ(kSentinel, start);
  EXPECT_EQ(kSentinel, end);
}

// The room freed by a wipe is reused before the array grows, and the array never shrinks.
TEST(MyDayRanges, ArrayGrowsOnlyPastItsLargestSize) {
  MyDay day;
  day.AddTime(0, 10);
  day.AddTime(20, 30);
  EXPECT_EQ(4u, day.m_numTimes);
  EXPECT_EQ(0, day.m_numFree);
  day.AddTime(0, 30);  // wipes 0, 10, 20, 30 and inserts 0 and 30 again
  EXPECT_EQ(2u, day.m_numTimes);
  EXPECT_EQ(2, day.m_numFree);
  day.AddTime(100, 200);
  EXPECT_EQ(4u, day.m_numTimes);
  EXPECT_EQ(0, day.m_numFree);
  day.SubTime(0, 1440);
  EXPECT_EQ(0u, day.m_numTimes);
  EXPECT_EQ(4, day.m_numFree);
  EXPECT_NE(nullptr, day.m_times);
}

TEST(MyDayCopies, CopyConstructorAndAssignmentAreIndependent) {
  MyDay source;
  source.AddTime(60, 120);
  source.AddTime(600, 700);
  source.SubTime(0, 1440);  // leaves free room behind an empty list
  source.AddTime(60, 120);

  MyDay copied(source);
  EXPECT_EQ(Boundaries(source), Boundaries(copied));
  EXPECT_EQ(0, copied.m_numFree) << "a copy holds exactly its values";
  EXPECT_NE(source.m_times, copied.m_times);

  MyDay assigned;
  assigned.AddTime(5, 6);
  assigned = source;
  EXPECT_EQ(Boundaries(source), Boundaries(assigned));
  EXPECT_EQ(0, assigned.m_numFree);

  copied.AddTime(0, 1440);
  assigned.SubTime(60, 120);
  EXPECT_EQ((Times{60, 120}), Boundaries(source)) << "the source must not change with its copies";

  MyDay& self = assigned;
  assigned.AddTime(300, 400);
  assigned = self;
  EXPECT_EQ((Times{300, 400}), Boundaries(assigned)) << "self-assignment";

  MyDay empty;
  MyDay emptyCopy(empty);
  EXPECT_EQ(0u, emptyCopy.m_numTimes);
  emptyCopy.AddTime(1, 2);
  EXPECT_EQ((Times{1, 2}), Boundaries(emptyCopy));
}

// A model of the day as one flag per minute boundary point, to check random sequences against.
class MinuteModel {
 public:
  explicit MinuteModel(unsigned long size) : m_on(size, false) {}
  void Add(unsigned long start, unsigned long end) {
    for (unsigned long m = start; m < end; ++m) m_on[m] = true;
  }
  void Sub(unsigned long start, unsigned long end) {
    for (unsigned long m = start; m < end; ++m) m_on[m] = false;
  }
  bool On(unsigned long minute) const { return m_on[minute]; }

 private:
  std::vector<bool> m_on;  // m_on[m]: the minute from m to m + 1 is in service
};

// After every call of a random sequence the list is even and ascending, and the minutes it covers
// are those of a straightforward model of union and difference.
TEST(MyDayRanges, RandomSequencesKeepTheInvariantsAndTheCoveredMinutes) {
  const unsigned long kDayEnd = 1440;
  std::mt19937 random(20240601);
  for (int sequence = 0; sequence < 200; ++sequence) {
    MyDay day;
    MinuteModel model(kDayEnd);
    for (int step = 0; step < 40; ++step) {
      // Coarse values make touching and equal boundaries frequent.
      unsigned long a = random() % 49 * 30;
      unsigned long b = random() % 49 * 30;
      bool add = random() % 2 == 0;
      std::ostringstream trace;
      trace << "sequence " << sequence << " step " << step << (add ? " AddTime(" : " SubTime(")
            << a << ", " << b << ")";
      SCOPED_TRACE(trace.str());
      if (add) {
        day.AddTime(a, b);
        if (a <= b) model.Add(a, b);
      } else {
        day.SubTime(a, b);
        if (a <= b) model.Sub(a, b);
      }
      Times times = Boundaries(day);
      ASSERT_EQ(0u, times.size() % 2) << Describe(times);
      for (size_t k = 1; k < times.size(); ++k) {
        ASSERT_LE(times[k - 1], times[k]) << Describe(times);
      }
      for (unsigned long minute = 0; minute < kDayEnd; ++minute) {
        bool covered = false;
        for (size_t k = 0; k < times.size(); k += 2) {
          if (times[k] <= minute && minute < times[k + 1]) covered = true;
        }
        ASSERT_EQ(model.On(minute), covered) << "minute " << minute << " in " << Describe(times);
      }
    }
  }
}

// A random value of one of the kinds that make cuts interesting: coarse minutes (equal and
// touching boundaries), any minute of the day, and values at the top of the unsigned range.
unsigned long RandomValue(std::mt19937& random) {
  switch (random() % 3) {
    case 0:
      return random() % 25 * 60;
    case 1:
      return random() % 1441;
    default:
      return 0xFFFFFFFFul - random() % 4;
  }
}

// Random sequences of AddTime and SubTime, now and then on a list that the caller has written
// out of order, must leave the day exactly as the re-sorting reference leaves it: the same
// values in the same order, the same count and the same free room.
TEST(MyDayRanges, MatchesTheResortingReferenceOnRandomSequences) {
  const unsigned seed = 20250314;
  std::mt19937 random(seed);
  for (int sequence = 0; sequence < 400; ++sequence) {
    MyDay day;
    ResortingDay reference;
    const int steps = 1 + static_cast<int>(random() % 120);
    for (int step = 0; step < steps; ++step) {
      std::ostringstream trace;
      trace << "seed " << seed << " sequence " << sequence << " step " << step;
      if (day.m_numTimes > 1 && random() % 16 == 0) {
        // A caller shuffles the public list; the next change must sort it as the reference does.
        std::shuffle(day.m_times, day.m_times + day.m_numTimes, random);
        reference.Overwrite(Boundaries(day));
        trace << " after a shuffle to " << Describe(Boundaries(day));
      }
      const unsigned long a = RandomValue(random);
      const unsigned long b = random() % 4 == 0 ? a : RandomValue(random);
      const bool add = random() % 2 == 0;
      trace << (add ? " AddTime(" : " SubTime(") << a << ", " << b << ") on "
            << Describe(Boundaries(day));
      SCOPED_TRACE(trace.str());
      if (add) {
        day.AddTime(a, b);
      } else {
        day.SubTime(a, b);
      }
      reference.Change(a, b, add);
      ASSERT_EQ(reference.Values(), Boundaries(day)) << Describe(Boundaries(day));
      ASSERT_EQ(reference.Free(), day.m_numFree);
    }
  }
}

// Days built slot by slot as group loading once built them, and their copies changed afterwards,
// match the reference too: building grows the array one value at a time, a copy starts with an
// array of exactly its values.
TEST(MyDayRanges, SlotBySlotBuildingAndCopiesMatchTheReference) {
  struct Row {
    const char* what;
    unsigned long step;  // minutes from one slot's start to the next
  };
  const Row kRows[] = {
      {"touching slots merge into one range", 5},
      {"separate slots stay separate ranges", 10},
      {"slots that overlap their neighbours", 3},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    MyDay day;
    ResortingDay reference;
    for (unsigned long slot = 0; slot < 288; ++slot) {
      day.AddTime(slot * row.step, slot * row.step + 5);
      reference.Change(slot * row.step, slot * row.step + 5, true);
      ASSERT_EQ(reference.Values(), Boundaries(day)) << "slot " << slot;
      ASSERT_EQ(reference.Free(), day.m_numFree) << "slot " << slot;
    }
    MyDay copy(day);
    ResortingDay copied = ResortingDay::CopyOf(Boundaries(day));
    copy.SubTime(100, 700);
    copied.Change(100, 700, false);
    copy.AddTime(650, 900);
    copied.Change(650, 900, true);
    EXPECT_EQ(copied.Values(), Boundaries(copy));
    EXPECT_EQ(copied.Free(), copy.m_numFree);
  }
}

}  // namespace
