// The schedule grid checked by its pixels: a screenshot of it (PrintWindow, saved as PNG through
// WIC and read back) shows the in-service colour exactly in the cells of the ranges, and the
// year's dates in the shade of how much of each is in service.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "host/gui/grid_pointer.h"
#include "host/gui/schedule_geometry.h"
#include "host/gui/schedule_grid.h"
#include "host/gui/screenshot_png.h"
#include "host/schedule_text.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"
#include "tests/host/png_file.h"
#include "tests/host/grid_test_helpers.h"
#include "tests/host/window_fixture.h"

namespace {

// Compares screenshots of the grid with what its layout and the schedule say each pixel should
// show. The week test edits the schedule with drags, takes the picture, then maps each pixel back
// to a cell and looks up that cell's state in the schedule. The year test works the other way
// round, from a date to its box and the shade expected there. Edits must come before the picture,
// since picture, layout and schedule have to describe the same state.
int Width(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return client.right;
}

TEST_F(EditorWindowTest, TheWeekShowsTheInServiceColourExactlyInTheCellsOfItsRanges) {
  OpenAndLoad();
  MyResGroup* week = SelectGroup(L"Week");
  MySchedule* schedule = FirstSchedule(week);
  ASSERT_NE(nullptr, schedule);
  HWND grid = Control(GroupPane::kGridId);
  EXPECT_TRUE(DragRange(grid, 0, 0, 0, 0));                // a click: Sunday's first cell
  EXPECT_TRUE(DragRange(grid, 3, 23 * 60, 3, 24 * 60));   // Wednesday 23:00-24:00
  EXPECT_TRUE(DragRange(grid, 5, 8 * 60, 6, 17 * 60));    // Friday, Saturday 08:00-17:00
  EXPECT_TRUE(DragRange(grid, 1, 9 * 60, 1, 10 * 60, DragWith::kRightButton));  // a gap on Monday
  // The cursor's outline is the next test's; here the cells alone.
  SetFocus(m_window.Tree().Window());
  const Picture picture = GridScreenshot(grid, L"week-grid.png");

  const grid::DayRows layout = GridLayout(grid);
  bool inService[7][grid::kSlotsPerDay];
  for (int row = 0; row < 7; ++row) InServiceSlots(*schedule, row, 16, inService[row]);
  // One slot from each drag is checked first: Sunday 00:00, Wednesday 23:55, Saturday 08:20 and,
  // in Monday's gap, 09:10. Had a drag done nothing, picture and schedule would still agree and
  // the comparison would prove less than it seems to.
  ASSERT_TRUE(inService[0][0] && inService[3][287] && inService[6][100] && !inService[1][110]);
  int wrong = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      int row = 0, slot = 0;
      // A pixel outside the cells counts as not in service, and `row` and `slot` are used only
      // once SlotAt has found a cell.
      const bool cellInService = grid::SlotAt(layout, x, y, &row, &slot) && inService[row][slot];
      const bool showsInService = picture.At(x, y) == ColourPixel(grid::kInService);
      // A mismatch counts in both directions: a cell of a range without the colour, and the colour
      // anywhere else.
      if (cellInService == showsInService) continue;
      // Only the first five are described, which keeps a wholly wrong picture from flooding the
      // log; the count goes on.
      if (++wrong <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y << (cellInService ? " of an in-service cell"
                                                                       : " outside the ranges")
                      << " shows " << std::hex << picture.At(x, y);
    }
  }
  EXPECT_EQ(0, wrong) << "pixels that show the wrong state";
}

TEST_F(EditorWindowTest, TheYearShadesEachDateByHowMuchOfItIsInServiceAndLeavesNoDateBlank) {
  OpenAndLoad();
  MyResGroup* year = SelectGroup(L"Year");
  MySchedule* schedule = FirstSchedule(year);
  ASSERT_NE(nullptr, schedule);
  HWND grid = Control(GroupPane::kGridId);
  const Picture picture = GridScreenshot(grid, L"year-calendar.png");

  // The layout is worked out here from the client width, so the boxes match only if the grid lays
  // out its calendar for that same width.
  const grid::YearCalendar layout = grid::LayoutYear(Width(grid));
  const uint32_t blank = ColourPixel(GetSysColor(COLOR_WINDOW));
  struct Date {
    const char* what;
    int month, day;
    // ShadeOfDay takes a number of five-minute slots: twelve hours are 144 of the day's 288.
    uint32_t colour;
  } dates[] = {
      {"1 January, all day", 1, 1, ColourPixel(grid::kInService)},
      {"24 December, half the day", 12, 24, ColourPixel(grid::ShadeOfDay(144))},
      {"2 January, none of it", 1, 2, ColourPixel(grid::kOutOfService)},
      {"29 February exists in the yearly grid", 2, 29, ColourPixel(grid::kOutOfService)},
      {"30 February does not", 2, 30, blank},
      {"31 April does not", 4, 31, blank},
  };
  for (const Date& date : dates) {
    SCOPED_TRACE(date.what);
    const grid::Box cell = grid::DateBox(layout, date.month, date.day);
    int wrong = 0;
    // Right and bottom are excluded, which matches the pixel count in the message below.
    for (int y = cell.top; y < cell.bottom; ++y)
      for (int x = cell.left; x < cell.right; ++x) wrong += picture.At(x, y) != date.colour;
    EXPECT_EQ(0, wrong) << "of " << (cell.right - cell.left) * (cell.bottom - cell.top)
                        << " pixels; the middle shows " << std::hex
                        << picture.At((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  }
  // Every date has its cell in its own shade.
  for (int month = 1; month <= 12; ++month) {
    // One corner pixel is enough here, as the table above has compared whole boxes; this loop is
    // after a date drawn with another date's shade.
    for (int day = 1; day <= grid::DaysInMonth(month); ++day) {
      const grid::Box cell = grid::DateBox(layout, month, day);
      EXPECT_EQ(ColourPixel(grid::ShadeOfDay(SlotsInService(*schedule, day, month))),
                picture.At(cell.left, cell.top))
          << day << "." << month;
    }
  }
}

}  // namespace
