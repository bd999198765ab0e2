// The mouse as the schedule grid sees it: button and move messages at the pixels of chosen
// cells, for the demo's walk through the window and for the tests that drive it.
#pragma once

#include <windows.h>

// How a drag is made.
enum class DragWith {
  kLeftButton,     // puts the range in service
  kRightButton,    // takes it out
  kLeftAndControl  // takes it out too
};

// Drags over the day rows of `grid` from the cell of (`fromRow`, `fromSlot`) to that of
// (`toRow`, `toSlot`), as a user would.
void DragSlots(HWND grid, int fromRow, int fromSlot, int toRow, int toSlot,
               DragWith with = DragWith::kLeftButton);

// Clicks the cell of `day` in `month` of the grid's year calendar.
void ClickDate(HWND grid, int month, int day);
