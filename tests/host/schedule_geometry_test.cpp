// The grid's geometry: the slots a range covers as the node store keeps them, the way back from
// cells to minutes, the cells found again under their own pixels, the calendar's dates and the
// shade of a date.
#include "host/gui/schedule_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(ScheduleGeometry, ARangeCoversTheSlotsTheStoreKeepsForIt) {
  struct Row {
    const char* what;
    unsigned long start, end;
    bool any;
    int first, last;
  } rows[] = {
      {"08:00-17:00", 480, 1020, true, 96, 203},
      {"cut inside slots: 08:02-17:03", 482, 1023, true, 96, 203},
      {"the whole day", 0, 1440, true, 0, 287},
      {"within one slot", 0, 3, false, 0, 0},
      {"empty", 600, 600, false, 0, 0},
      {"reversed", 700, 600, false, 0, 0},
      {"past the end of the day", 1435, 1500, true, 287, 287},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    int first = -1, last = -1;
    EXPECT_EQ(row.any, grid::SlotsOfRange(row.start, row.end, &first, &last));
    if (!row.any) {
      EXPECT_EQ(-1, first) << "untouched";
      continue;
    }
    EXPECT_EQ(row.first, first);
    EXPECT_EQ(row.last, last);
  }
  unsigned long start = 0, end = 0;
  grid::RangeOfSlots(203, 96, &start, &end);
  EXPECT_EQ(480u, start);
  EXPECT_EQ(1020u, end) << "either order, the last cell included";
}

TEST(ScheduleGeometry, EachCellIsFoundUnderEachOfItsPixelsAndNowhereElse) {
  struct Width {
    int pixels;
    int cellWidth;  // as wide as fit, at least two pixels
  } widths[] = {{400, 2}, {640, 2}, {900, 2}, {1300, 4}};
  for (const Width& width : widths) {
    SCOPED_TRACE(width.pixels);
    const grid::DayRows rows = grid::LayoutDayRows(7, width.pixels);
    EXPECT_EQ(width.cellWidth, rows.cellWidth);
    if (width.pixels >= 640) {
      EXPECT_LE(grid::SlotBox(rows, 0, 287).right, width.pixels) << "the day fits";
    }
    for (int row : {0, 3, 6}) {
      for (int slot : {0, 1, 143, 287}) {
        const grid::Box cell = grid::SlotBox(rows, row, slot);
        int hitRow = -1, hitSlot = -1;
        EXPECT_TRUE(grid::SlotAt(rows, cell.left, cell.top, &hitRow, &hitSlot));
        EXPECT_EQ(row, hitRow);
        EXPECT_EQ(slot, hitSlot);
        EXPECT_TRUE(grid::SlotAt(rows, cell.right - 1, cell.bottom - 1, &hitRow, &hitSlot));
        EXPECT_EQ(slot, hitSlot);
        EXPECT_FALSE(grid::SlotAt(rows, cell.left, cell.bottom, &hitRow, &hitSlot))
            << "the gap below a row is no cell";
        const grid::Box mark = grid::MarkBox(rows, row, slot, slot);
        EXPECT_GT(mark.top, cell.bottom - 1) << "marks never cover a cell";
        EXPECT_LT(mark.bottom, grid::SlotBox(rows, row + 1, slot).top + 1);
      }
    }
    const grid::YearCalendar year = grid::LayoutYear(width.pixels);
    for (int month : {1, 2, 12}) {
      for (int day : {1, 29, 31}) {
        const grid::Box cell = grid::DateBox(year, month, day);
        int hitMonth = 0, hitDay = 0;
        EXPECT_TRUE(grid::DateAt(year, cell.right - 1, cell.bottom - 1, &hitMonth, &hitDay));
        EXPECT_EQ(month, hitMonth);
        EXPECT_EQ(day, hitDay);
        EXPECT_FALSE(grid::DateAt(year, cell.right, cell.top, &hitMonth, &hitDay))
            << "the gap beside a date is no cell";
      }
    }
  }
}

TEST(ScheduleGeometry, TheCalendarHoldsTheDatesOfALeapYear) {
  int dates = 0;
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= 31; ++day) dates += grid::DateExists(month, day);
  EXPECT_EQ(366, dates);
  EXPECT_TRUE(grid::DateExists(2, 29));
  EXPECT_FALSE(grid::DateExists(2, 30));
  EXPECT_FALSE(grid::DateExists(11, 31));
  EXPECT_FALSE(grid::DateExists(13, 1));
}

TEST(ScheduleGeometry, ADateIsDarkerTheMoreOfItIsInServiceAndOnlyAWholeDayIsInServiceColour) {
  EXPECT_EQ(grid::kOutOfService, grid::ShadeOfDay(0));
  EXPECT_EQ(grid::kInService, grid::ShadeOfDay(288));
  auto brightness = [](unsigned colour) {
    return (colour & 0xFF) + ((colour >> 8) & 0xFF) + ((colour >> 16) & 0xFF);
  };
  unsigned previous = brightness(grid::kOutOfService);
  for (int slots : {1, 72, 144, 216, 287}) {
    SCOPED_TRACE(slots);
    const unsigned shade = grid::ShadeOfDay(slots);
    EXPECT_NE(grid::kOutOfService, shade);
    EXPECT_NE(grid::kInService, shade);
    EXPECT_LT(brightness(shade), previous);
    previous = brightness(shade);
  }
  EXPECT_GT(previous, brightness(grid::kInService));
}

}  // namespace
