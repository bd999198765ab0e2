// What one schedule grid window knows, shared by its window procedure and its painting: the
// schedule, the view (zoom and scroll), the keyboard cursor and the drag in progress.
#pragma once

#include <windows.h>

#include "framework/cstring.h"
#include "host/gui/grid_accessible.h"
#include "host/gui/schedule_geometry.h"

class MySchedule;

struct GridState final : AccessibleRows {
  HWND window = nullptr;
  HFONT font = nullptr;
  MySchedule* schedule = nullptr;
  int month = 0, day = 0;  // the yearly date whose row is open; 0 while the calendar shows
  int cursorRow = 0, cursorSlot = 0;
  int anchorRow = -1, anchorSlot = -1;  // the other end of a keyboard selection; -1: none
  int cursorMonth = 1, cursorDay = 1;
  int zoom = 0;       // the step of grid::ZoomCellWidth
  int firstSlot = 0;  // the first cell in view
  bool dragging = false;
  bool dragRemoves = false;
  UINT dragButton = 0;  // the button message that ends the drag
  int dragRow = 0, dragToRow = 0;  // the row pressed on, the row the pointer is at
  int dragFrom = 0, dragTo = 0;    // the boundaries nearest the press and the pointer
  int dragSlot = 0;                // the cell pressed on
  POINT pointer = {0, 0};          // where the pointer is during the drag
  GridAccessible* accessible = nullptr;  // made at the first WM_GETOBJECT

  int AccessibleRowCount() const override;
  CString AccessibleRowName(int row) const override;
  CString AccessibleRowValue(int row) const override;
  bool AccessibleRowBox(int row, RECT* box) const override;
  int AccessibleCursorRow() const override;
  CString AccessibleName() const override;
};

// The schedule's kind (1 daily, 2 weekly, 4 yearly), 0 without one.
int Kind(const GridState& grid);
// Whether the year's calendar shows (a yearly schedule without an open date).
bool ShowsYear(const GridState& grid);
// How many day rows show: one for a daily schedule or an open date, seven for a weekly one.
int RowCount(const GridState& grid);
// The day address (a, b) of `row`.
void RowDay(const GridState& grid, int row, int* a, int* b);
// "Daily", "Mon", "24 Dec".
CString RowLabel(const GridState& grid, int row);
// The day rows as they show now, zoomed and scrolled.
grid::DayRows DayLayout(const GridState& grid);
// The cells the drag in progress covers.
void DragSpan(const GridState& grid, int* firstSlot, int* lastSlot);
// The drag in words: "Mon 10:00–14:00 in service", "Thu–Sat 19:00–20:00 out of service".
CString DragText(const GridState& grid);
// Where the drag's words show: beside the pointer, above the row it points at (below the row
// when there is no room above), inside the client area.
RECT DragLabelBox(const GridState& grid);

// Paints the grid's `area` of the client area into `dc`.
void PaintGrid(const GridState& grid, HDC dc, const RECT& area);
