// Mouse messages at the cells the grid's geometry places.
#include "host/gui/grid_pointer.h"

#include "host/gui/schedule_geometry.h"

namespace {

int ClientWidth(HWND grid) {
  RECT client;
  GetClientRect(grid, &client);
  return client.right;
}

LPARAM Middle(const grid::Box& box) {
  return MAKELPARAM((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

}  // namespace

void DragSlots(HWND grid, int fromRow, int fromSlot, int toRow, int toSlot, DragWith with) {
  // Where a row lies does not depend on how many rows follow it: seven places them all.
  const grid::DayRows layout = grid::LayoutDayRows(7, ClientWidth(grid));
  const LPARAM from = Middle(grid::SlotBox(layout, fromRow, fromSlot));
  const LPARAM to = Middle(grid::SlotBox(layout, toRow, toSlot));
  const bool right = with == DragWith::kRightButton;
  const WPARAM control = with == DragWith::kLeftAndControl ? MK_CONTROL : 0;
  const WPARAM held = (right ? MK_RBUTTON : MK_LBUTTON) | control;
  SendMessageW(grid, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, held, from);
  SendMessageW(grid, WM_MOUSEMOVE, held, to);
  SendMessageW(grid, right ? WM_RBUTTONUP : WM_LBUTTONUP, control, to);
}

void ClickDate(HWND grid, int month, int day) {
  const LPARAM at = Middle(grid::DateBox(grid::LayoutYear(ClientWidth(grid)), month, day));
  SendMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(grid, WM_LBUTTONUP, 0, at);
}
