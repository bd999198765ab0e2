// The grid's geometry: the slots a range covers as the node store keeps them, the way back from
// cells to minutes, the cells found again under their own pixels, the calendar's dates and the
// shade of a date.
#include "host/gui/schedule_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks the arithmetic that turns minutes, five-minute slots and pixels into one another, without
// creating a window. Tables of cases go through the grid functions: a layout is made from a width
// in pixels, a box is taken from it, and the box's own pixels must lead back to the same cell.
// Boxes are half open, so right - 1 and bottom - 1 address the last pixel inside. The tests share
// no state.
TEST(ScheduleGeometry, ARangeCoversTheSlotsTheStoreKeepsForIt) {
  struct Row {
    const char* what;
    unsigned long start, end;
    bool any;
    // Both ends are rounded down to a slot: 482 / 5 gives slot 96, and 1023 / 5 gives 204, so the
    // last slot is 203. A range of 0 to 3 minutes rounds to nothing and is refused, and an end
    // beyond 1440 is cut to the day.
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
    // Minus one is no slot, so a refused range that still wrote its outputs would show up.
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
  // The slots come in reverse here: 96 * 5 = 480 is the start, and the end is that of slot 203,
  // (203 + 1) * 5 = 1020.
  grid::RangeOfSlots(203, 96, &start, &end);
  EXPECT_EQ(480u, start);
  EXPECT_EQ(1020u, end) << "either order, the last cell included";
}

TEST(ScheduleGeometry, EachCellInViewIsFoundUnderEachOfItsPixelsAndNowhereElse) {
  struct View {
    const char* what;
    int pixels, zoom, firstSlot;
    int cellWidth;     // at least four pixels unless zoomed out
    bool wholeDay;     // all 288 cells in view
  } views[] = {
      {"narrow: four pixels, scrolled", 400, 0, 100, 4, false},
      {"the window's default: four pixels, scrolled", 700, 0, 150, 4, false},
      {"wide enough for the day at five pixels", 1500, 0, 0, 5, true},
      {"zoomed out: the day in narrow cells", 700, -1, 0, 2, true},
      {"zoomed in twice", 700, 2, 200, 8, false},
      {"zoomed in as far as it goes", 900, 99, 287, grid::kMaxCellWidth, false},
  };
  for (const View& view : views) {
    SCOPED_TRACE(view.what);
    const int cellWidth = grid::ZoomCellWidth(view.pixels, view.zoom);
    EXPECT_EQ(view.cellWidth, cellWidth);
    const grid::DayRows rows = grid::LayoutDayRows(7, view.pixels, cellWidth, view.firstSlot);
    EXPECT_EQ(view.wholeDay, grid::MaxFirstSlot(view.pixels, cellWidth) == 0);
    EXPECT_LE(rows.viewRight, view.pixels) << "the cells in view fit the client area";
    const int inView = grid::SlotsInView(view.pixels, cellWidth);
    // A first slot too near the day's end is pulled back, so slot 287 asked for at the widest zoom
    // still gives a full view that ends with the day.
    EXPECT_EQ(std::min(view.firstSlot, grid::kSlotsPerDay - inView), rows.firstSlot)
        << "scrolled no further than fills the view";
    for (int row : {0, 3, 6}) {
      for (int slot : {0, 1, 143, 160, 250, 287}) {
        const grid::Box cell = grid::SlotBox(rows, row, slot);
        // Slots 0 and 287 are the ends of the day. A cell outside the view still gets a box, but a
        // hit on it must be refused.
        const bool shown = slot >= rows.firstSlot && slot < rows.firstSlot + inView;
        int hitRow = -1, hitSlot = -1;
        EXPECT_EQ(shown, grid::SlotAt(rows, cell.left, cell.top, &hitRow, &hitSlot)) << slot;
        if (!shown) continue;
        EXPECT_EQ(row, hitRow);
        EXPECT_EQ(slot, hitSlot);
        EXPECT_TRUE(grid::SlotAt(rows, cell.right - 1, cell.bottom - 1, &hitRow, &hitSlot));
        EXPECT_EQ(slot, hitSlot);
        EXPECT_FALSE(grid::SlotAt(rows, cell.left, cell.bottom, &hitRow, &hitSlot))
            << "the gap below a row is no cell";
        const grid::Box mark = grid::MarkBox(rows, row, slot, slot);
        EXPECT_GT(mark.top, cell.bottom - 1) << "marks never cover a cell";
        // For row 6 this asks for the box of row 7, one past the last, which tells where the next
        // row would begin.
        EXPECT_LT(mark.bottom, grid::SlotBox(rows, row + 1, slot).top + 1);
        const grid::Box outline = grid::CursorBox(rows, row, slot);
        EXPECT_EQ(cell.left - grid::kCursorWidth, outline.left) << "the outline leaves the cell be";
        EXPECT_EQ(cell.bottom + grid::kCursorWidth, outline.bottom);
        EXPECT_LE(outline.bottom, mark.bottom) << "and stays inside the gap below the row";
      }
    }
    int hitRow = -1, hitSlot = -1;
    EXPECT_FALSE(grid::SlotAt(rows, rows.viewLeft - 1, rows.top, &hitRow, &hitSlot))
        << "a cell scrolled under the day's label is not there";
    const grid::YearCalendar year = grid::LayoutYear(view.pixels);
    for (int month : {1, 2, 12}) {
      // The calendar is pure geometry: 31 February has a box and is hit like the others. Whether a
      // date is real is a separate question, answered by DateExists.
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

TEST(ScheduleGeometry, ZoomStepsWidenTheCellsAndStopAtBothEnds) {
  const int pixels = 700;
  EXPECT_EQ(-1, grid::ClampZoom(pixels, -5)) << "one step out: the whole day";
  int previous = grid::ZoomCellWidth(pixels, -1);
  for (int zoom = 0; zoom <= grid::ClampZoom(pixels, 99); ++zoom) {
    SCOPED_TRACE(zoom);
    const int width = grid::ZoomCellWidth(pixels, zoom);
    EXPECT_GT(width, previous) << "each step in is wider";
    previous = width;
  }
  EXPECT_EQ(grid::kMaxCellWidth, previous);
  const int hoursAcross = grid::SlotsInView(pixels, previous) / grid::kSlotsPerHour;
  EXPECT_GE(hoursAcross, 1);
  EXPECT_LE(hoursAcross, 3) << "zoomed in, a few hours across";
  EXPECT_EQ(0, grid::ClampZoom(1500, -1)) << "where the whole day fits, no step out";
}

TEST(ScheduleGeometry, ADragCoversTheTimeBetweenTheLinesNearestItsEnds) {
  const grid::DayRows rows = grid::LayoutDayRows(7, 700, 4, 96);  // 08:00 at the left
  const int ten = 10 * grid::kSlotsPerHour, fourteen = 14 * grid::kSlotsPerHour;
  struct Drag {
    const char* what;
    int pressX, pointerX;
    unsigned long start, end;
  } drags[] = {
      {"from the line of 10:00 to that of 14:00", grid::BoundaryX(rows, ten),
       grid::BoundaryX(rows, fourteen), 600, 840},
      {"the last pixel before 14:00 is nearer to it", grid::BoundaryX(rows, ten),
       grid::BoundaryX(rows, fourteen) - 1, 600, 840},
      {"half a cell past 14:00 reaches 14:05", grid::BoundaryX(rows, ten),
       grid::BoundaryX(rows, fourteen) + 2, 600, 845},
      {"leftwards from 14:00 to 10:00", grid::BoundaryX(rows, fourteen),
       grid::BoundaryX(rows, ten), 600, 840},
      {"a click covers the cell clicked", grid::BoundaryX(rows, ten) + 1,
       grid::BoundaryX(rows, ten) + 1, 600, 605},
  };
  for (const Drag& drag : drags) {
    SCOPED_TRACE(drag.what);
    int row = 0, slot = 0;
    ASSERT_TRUE(grid::SlotAt(rows, drag.pressX, rows.top, &row, &slot));
    int first = 0, last = 0;
    grid::DraggedSlots(grid::NearestBoundary(rows, drag.pressX),
                       grid::NearestBoundary(rows, drag.pointerX), slot, &first, &last);
    unsigned long start = 0, end = 0;
    grid::RangeOfSlots(first, last, &start, &end);
    EXPECT_EQ(drag.start, start);
    EXPECT_EQ(drag.end, end);
  }
  // Lines are numbered 0 to 288, one more than there are slots, because the day's end is a line
  // too.
  EXPECT_EQ(grid::kSlotsPerDay, grid::NearestBoundary(rows, 100000)) << "clamped to the day";
  EXPECT_EQ(0, grid::NearestBoundary(rows, -100000));
  // The view begins at slot 96, so 96 cells of four pixels to its left is exactly midnight, with
  // no clamping needed.
  EXPECT_EQ(0, grid::NearestBoundary(rows, rows.viewLeft - 96 * 4))
      << "beyond the view, the time there";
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
  // One slot of 288 must already differ from an empty day, and 287 from a full one, so rounding
  // may not swallow the step at either end.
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
