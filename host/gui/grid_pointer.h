// The mouse as the schedule grid sees it: button, move and wheel messages at the pixels of
// chosen times and dates, for the demo's walk through the window and for the tests that drive it.
#pragma once

#include <windows.h>

// How a drag is made.
enum class DragWith {
  kLeftButton,     // puts the range in service
  kRightButton,    // takes it out
  kLeftAndControl  // takes it out too
};

// Where a drag stands before its button goes up, for a test to look at the grid mid-drag.
enum class DragUntil { kReleased, kHeld };

// Drags over the day rows of `grid` from the line of `fromMinute` in `fromRow` to the line of
// `toMinute` in `toRow` (whole five minutes; equal: a click on the cell starting there), as a
// user would: scrolls the start into view first when it is not (as with the scroll bar),
// presses on it, moves to the end (past the edge when it is out of view, which scrolls the day)
// and releases there, unless `until` holds the button. False when the grid shows no day rows.
bool DragRange(HWND grid, int fromRow, unsigned long fromMinute, int toRow,
               unsigned long toMinute, DragWith with = DragWith::kLeftButton,
               DragUntil until = DragUntil::kReleased);

// Releases the button of a drag that DragRange held, on the line of `toMinute` in `toRow`.
void EndDrag(HWND grid, int toRow, unsigned long toMinute, DragWith with = DragWith::kLeftButton);

// Clicks the cell of `day` in `month` of the grid's year calendar.
void ClickDate(HWND grid, int month, int day);

// Turns the wheel by `notches` (away from the user when positive) over client point (x, y) of
// `grid`, with Ctrl held when `control`.
void TurnWheel(HWND grid, int notches, int x, int y, bool control);
