// The mouse as the schedule grid sees it: button and move messages at the pixels of chosen
// cells, for the demo's walk through the window and for the tests that drive it.
#pragma once

#include <windows.h>

// Drags over the day rows of `grid` from the cell of (`fromRow`, `fromSlot`) to that of
// (`toRow`, `toSlot`): with the left button, or with `remove` the right one, as a user would.
void DragSlots(HWND grid, int fromRow, int fromSlot, int toRow, int toSlot, bool remove);

// Clicks the cell of `day` in `month` of the grid's year calendar.
void ClickDate(HWND grid, int month, int day);
