// Mouse messages at the times and dates the grid's geometry places.
#include "host/gui/grid_pointer.h"

#include <algorithm>

#include "host/gui/schedule_geometry.h"
#include "host/gui/schedule_grid.h"

namespace {

int ClientWidth(HWND grid) {
  RECT client;
  GetClientRect(grid, &client);
  return client.right;
}

LPARAM Middle(const grid::Box& box) {
  return MAKELPARAM((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

// The pixel on the line of `boundary` in `row`: the first of the cell after it, or for the end
// of the day the last of the cell before it.
LPARAM OnLine(const grid::DayRows& layout, int row, int boundary) {
  const grid::Box cells = grid::SlotBox(layout, row, 0);
  const int x = boundary < grid::kSlotsPerDay ? grid::BoundaryX(layout, boundary)
                                              : grid::BoundaryX(layout, boundary) - 1;
  return MAKELPARAM(x, (cells.top + cells.bottom) / 2);
}

bool Layout(HWND grid, grid::DayRows* layout) {
  return SendMessageW(grid, GRIDM_GETLAYOUT, 0, reinterpret_cast<LPARAM>(layout)) != 0;
}

}  // namespace

bool DragRange(HWND grid, int fromRow, unsigned long fromMinute, int toRow,
               unsigned long toMinute, DragWith with, DragUntil until) {
  const int from = static_cast<int>(fromMinute / grid::kMinutesPerSlot);
  const int to = static_cast<int>(toMinute / grid::kMinutesPerSlot);
  grid::DayRows layout;
  if (!Layout(grid, &layout)) return false;
  const int pressed = std::min(from, grid::kSlotsPerDay - 1);
  if (grid::SlotBox(layout, 0, pressed).left < layout.viewLeft ||
      grid::SlotBox(layout, 0, pressed).right > layout.viewRight) {
    // An hour before the start at the left edge, as far as the day allows.
    const int position = std::max(0, pressed - grid::kSlotsPerHour);
    SendMessageW(grid, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position), 0);
    SendMessageW(grid, WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    Layout(grid, &layout);
  }
  const bool right = with == DragWith::kRightButton;
  const WPARAM control = with == DragWith::kLeftAndControl ? MK_CONTROL : 0;
  const WPARAM held = (right ? MK_RBUTTON : MK_LBUTTON) | control;
  SendMessageW(grid, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, held, OnLine(layout, fromRow, from));
  if (to != from) {
    // Out of view the move scrolls the day; the release is on the line where it shows then.
    SendMessageW(grid, WM_MOUSEMOVE, held, OnLine(layout, toRow, to));
    Layout(grid, &layout);
    SendMessageW(grid, WM_MOUSEMOVE, held, OnLine(layout, toRow, to));
  }
  if (until == DragUntil::kReleased) EndDrag(grid, toRow, toMinute, with);
  return true;
}

void EndDrag(HWND grid, int toRow, unsigned long toMinute, DragWith with) {
  grid::DayRows layout;
  if (!Layout(grid, &layout)) return;
  const bool right = with == DragWith::kRightButton;
  const WPARAM control = with == DragWith::kLeftAndControl ? MK_CONTROL : 0;
  SendMessageW(grid, right ? WM_RBUTTONUP : WM_LBUTTONUP, control,
               OnLine(layout, toRow, static_cast<int>(toMinute / grid::kMinutesPerSlot)));
}

void ClickDate(HWND grid, int month, int day) {
  const LPARAM at = Middle(grid::DateBox(grid::LayoutYear(ClientWidth(grid)), month, day));
  SendMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(grid, WM_LBUTTONUP, 0, at);
}

void TurnWheel(HWND grid, int notches, int x, int y, bool control) {
  POINT at = {x, y};
  ClientToScreen(grid, &at);
  SendMessageW(grid, WM_MOUSEWHEEL, MAKEWPARAM(control ? MK_CONTROL : 0, notches * WHEEL_DELTA),
               MAKELPARAM(at.x, at.y));
}
