// What a window has left to repaint, for the tests and the bench that check a redraw's extent.
#pragma once

#include <windows.h>

#include <vector>

// The update region of `window` as rectangles (none when nothing waits to be painted).
std::vector<RECT> UpdateRects(HWND window);
