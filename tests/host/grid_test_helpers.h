// What the tests of the schedule grid share: a day's ranges as pairs of minutes, a group's
// first schedule, a drag over whole cells, the grid's layout and screenshot, and colours as screenshot pixels.
#pragma once

#include <windows.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "host/gui/grid_pointer.h"
#include "host/gui/schedule_geometry.h"
#include "host/gui/screenshot_png.h"

class MyResGroup;
class MySchedule;

using RangeList = std::vector<std::pair<unsigned long, unsigned long>>;

// The ranges of day (a, b) of `schedule`.
RangeList DayRanges(MySchedule& schedule, int a, int b);
// The first schedule of `group`, or null.
MySchedule* FirstSchedule(MyResGroup* group);
// Drags over the cells `fromSlot` to `toSlot` (both in, either order) of the rows `fromRow` to
// `toRow`: from the outer line of the first cell to the outer line of the last.
void DragCells(HWND grid, int fromRow, int fromSlot, int toRow, int toSlot,
               DragWith with = DragWith::kLeftButton);
// The day rows as `grid` shows them now (a test failure while it shows none).
grid::DayRows GridLayout(HWND grid);
// A COLORREF (0x00BBGGRR) as a picture pixel (0x00RRGGBB).
uint32_t ColourPixel(unsigned colour);
// The client area of `grid` printed, saved as `name` in the test screenshots and read back from
// the file (test failures when the PNG does not hold what was printed).
Picture GridScreenshot(HWND grid, const wchar_t* name);
