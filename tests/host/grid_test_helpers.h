// What the tests of the schedule grid share: a day's ranges as pairs of minutes, a group's
// first schedule, the grid's layout and screenshot, and colours as screenshot pixels.
#pragma once

#include <windows.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "host/gui/schedule_geometry.h"
#include "host/gui/screenshot_png.h"

class MyResGroup;
class MySchedule;

using RangeList = std::vector<std::pair<unsigned long, unsigned long>>;

// The ranges of day (a, b) of `schedule`.
RangeList DayRanges(MySchedule& schedule, int a, int b);
// The first schedule of `group`, or null.
MySchedule* FirstSchedule(MyResGroup* group);
// The day rows as `grid` shows them now (a test failure while it shows none).
grid::DayRows GridLayout(HWND grid);
// A COLORREF (0x00BBGGRR) as a picture pixel (0x00RRGGBB).
uint32_t ColourPixel(unsigned colour);
// The client area of `grid` printed, saved as `name` in the test screenshots and read back from
// the file (test failures when the PNG does not hold what was printed).
Picture GridScreenshot(HWND grid, const wchar_t* name);
