// The grid tests' shared helpers.
#include "tests/host/grid_test_helpers.h"

#include <gtest/gtest.h>

#include <string>

#include "host/gui/schedule_grid.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"
#include "tests/host/png_file.h"

// Gives the grid tests their ways to read a schedule, drag across the grid and take its picture.
// Ranges are read by asking the schedule for one after another until it reports no more, so an
// empty day gives an empty list. The helpers that query or photograph the grid record a test
// failure themselves and still return, so the calling test goes on.
RangeList DayRanges(MySchedule& schedule, int a, int b) {
  RangeList ranges;
  unsigned long start = 0, end = 0;
  for (unsigned long i = 0; schedule.GetDayTime(a, b, i, &start, &end); ++i)
    ranges.emplace_back(start, end);
  return ranges;
}

// Null for a null group as well as for one without a schedule, so the result of a selection can be
// passed straight in and checked once.
MySchedule* FirstSchedule(MyResGroup* group) {
  MySchedule* schedule = nullptr;
  return group && group->GetSchedule(0, &schedule) ? schedule : nullptr;
}

void DragCells(HWND grid, int fromRow, int fromSlot, int toRow, int toSlot, DragWith with) {
  const bool rightwards = fromSlot <= toSlot;
  const int fromLine = rightwards ? fromSlot : fromSlot + 1;
  const int toLine = rightwards ? toSlot + 1 : toSlot;
  DragRange(grid, fromRow, fromLine * grid::kMinutesPerSlot, toRow,
            toLine * grid::kMinutesPerSlot, with);
}

grid::DayRows GridLayout(HWND grid) {
  grid::DayRows layout = {};
  EXPECT_EQ(1, SendMessageW(grid, GRIDM_GETLAYOUT, 0, reinterpret_cast<LPARAM>(&layout)));
  return layout;
}

uint32_t ColourPixel(unsigned colour) {
  // Swaps red and blue, since a COLORREF keeps red in the lowest byte and the picture keeps blue
  // there: 0x112233 becomes 0x332211. The top byte ends up 0.
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

Picture GridScreenshot(HWND grid, const wchar_t* name) {
  Picture printed, read;
  EXPECT_TRUE(PrintClientPicture(grid, &printed));
  const std::wstring path = TestScreenshotFolder() + L"\\" + name;
  EXPECT_EQ(S_OK, SavePng(printed, path.c_str()));
  EXPECT_TRUE(ReadPng(path, &read));
  EXPECT_EQ(printed.width, read.width);
  EXPECT_EQ(printed.height, read.height);
  EXPECT_EQ(printed.pixels, read.pixels) << "the PNG holds what was printed";
  // The picture read back is returned, so the tests' pixel checks cover the saved file too.
  return read;
}
