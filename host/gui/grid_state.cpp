// The grid's rows and view, the drag in words, and the rows as the accessible object reads them.
#include "host/gui/grid_state.h"

#include <algorithm>

#include "host/gui/ui_controls.h"
#include "host/schedule_text.h"
#include "schedules/day_map_codec.h"
#include "schedules/my_schedule.h"

namespace {

// Turns the fields of a GridState into rows, words and rectangles, working each answer out afresh
// and storing nothing. The schedule's kind and the open month choose between two shapes: day rows,
// or the year's calendar, which counts as zero day rows. The accessible methods give the calendar
// one row per date instead, so a row number there is a date's index and elsewhere a day row.
// Positions come from layouts measured on the window's current client width, so they need a live
// window.
constexpr wchar_t kDash[] = L"\u2013";
constexpr int kLabelPadding = 4;
constexpr int kLabelOffset = 14;  // from the pointer, clear of the arrow

int ClientWidth(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return client.right;
}

// The date of the calendar's `index`th date (0 is 1 January, 365 is 31 December).
void DateOfIndex(int index, int* month, int* day) {
  *month = 1;
  while (*month < 12 && index >= grid::DaysInMonth(*month)) index -= grid::DaysInMonth((*month)++);
  *day = index + 1;
}

// The inverse of DateOfIndex. February counts 29 days, so 24 December is 335 + 23 = 358 in every
// year.
int IndexOfDate(int month, int day) {
  int index = day - 1;
  for (int m = 1; m < month; ++m) index += grid::DaysInMonth(m);
  return index;
}

}  // namespace

int Kind(const GridState& grid) { return grid.schedule ? grid.schedule->m_kind : 0; }

bool ShowsYear(const GridState& grid) { return Kind(grid) == kScheduleYearly && grid.month == 0; }

int RowCount(const GridState& grid) {
  switch (Kind(grid)) {
    case kScheduleDaily: return 1;
    case kScheduleWeekly: return kWeekDays;
    case kScheduleYearly: return grid.month ? 1 : 0;
    default: return 0;
  }
}

// A date's address holds the day in a and the month in b. Without a schedule the default branch
// answers too, with whatever date the fields hold.
void RowDay(const GridState& grid, int row, int* a, int* b) {
  switch (Kind(grid)) {
    case kScheduleDaily: *a = 0; *b = kDailyGrid; return;
    case kScheduleWeekly: *a = row; *b = kWeeklyGrid; return;
    default: *a = grid.day; *b = grid.month; return;
  }
}

CString RowLabel(const GridState& grid, int row) {
  if (Kind(grid) == kScheduleDaily) return L"Daily";
  if (Kind(grid) == kScheduleWeekly) return ShortWeekdayName(row);
  return DateLabel(grid.month, grid.day);
}

grid::DayRows DayLayout(const GridState& grid) {
  const int width = ClientWidth(grid.window);
  return grid::LayoutDayRows(RowCount(grid), width, grid::ZoomCellWidth(width, grid.zoom),
                             grid.firstSlot);
}

void DragSpan(const GridState& grid, int* firstSlot, int* lastSlot) {
  grid::DraggedSlots(grid.dragFrom, grid.dragTo, grid.dragSlot, firstSlot, lastSlot);
}

CString DragText(const GridState& grid) {
  // A drag may run upwards, so the rows are put in order before they are named.
  const int top = std::min(grid.dragRow, grid.dragToRow);
  const int bottom = std::max(grid.dragRow, grid.dragToRow);
  CString days = RowLabel(grid, top);
  if (bottom != top) days += kDash + RowLabel(grid, bottom);
  int first = 0, last = 0;
  DragSpan(grid, &first, &last);
  unsigned long start = 0, end = 0;
  grid::RangeOfSlots(first, last, &start, &end);
  return days + L" " + TimeText(start) + kDash + TimeText(end) +
         (grid.dragRemoves ? L" out of service" : L" in service");
}

RECT DragLabelBox(const GridState& grid) {
  const CString text = DragText(grid);
  const SIZE size = TextExtent(grid.window, grid.font ? grid.font : UiFont(), text);
  const int width = size.cx + 2 * kLabelPadding, height = size.cy + 2;
  RECT client;
  GetClientRect(grid.window, &client);
  // Only the row's top and bottom are used, so it does not matter whether cell 0 is scrolled out
  // of view.
  const grid::Box row = grid::SlotBox(DayLayout(grid), grid.dragToRow, 0);
  int left = grid.pointer.x + kLabelOffset;
  // With a client width of 300, a label of 120 and the pointer at 250, the right side would end at
  // 384, so the label starts at 250 - 14 - 120 = 116 instead.
  if (left + width > client.right) left = grid.pointer.x - kLabelOffset - width;
  // The outer max comes last: a label wider than the window starts at 0 and loses its end, not its
  // beginning.
  left = std::max(0, std::min(left, static_cast<int>(client.right) - width));
  int top = row.top - height - 2;
  if (top < 0) top = row.bottom + 2;
  return {left, top, left + width, top + height};
}

int GridState::AccessibleRowCount() const {
  return ShowsYear(*this) ? IndexOfDate(12, 31) + 1 : RowCount(*this);
}

CString GridState::AccessibleRowName(int row) const {
  if (ShowsYear(*this)) {
    int month = 0, date = 0;
    DateOfIndex(row, &month, &date);
    return DateLabel(month, date);
  }
  if (Kind(*this) == kScheduleDaily) return L"Every day";
  if (Kind(*this) == kScheduleWeekly) return WeekdayName(row);
  return DateLabel(month, day);
}

CString GridState::AccessibleRowValue(int row) const {
  // DateOfIndex gives the month first but an address has the day first, hence the swapped
  // arguments below. The schedule is dereferenced, so ask only for rows below AccessibleRowCount,
  // which is 0 without one.
  int a = 0, b = 0;
  if (ShowsYear(*this))
    DateOfIndex(row, &b, &a);
  else
    RowDay(*this, row, &a, &b);
  return DayRangesWords(*schedule, a, b);
}

bool GridState::AccessibleRowBox(int row, RECT* box) const {
  grid::Box cells;
  if (ShowsYear(*this)) {
    int month = 0, date = 0;
    DateOfIndex(row, &month, &date);
    cells = grid::DateBox(grid::LayoutYear(ClientWidth(window)), month, date);
  } else {
    const grid::DayRows layout = DayLayout(*this);
    cells = grid::SlotsBox(layout, row, 0, grid::kSlotsPerDay - 1);
    // The row's label and the cells in view.
    cells.left = 0;
    cells.right = layout.viewRight;
  }
  *box = {cells.left, cells.top, cells.right, cells.bottom};
  // The box handed back is not clipped; the result only tells whether some of it lies in the
  // client area.
  RECT client, shown;
  GetClientRect(window, &client);
  return IntersectRect(&shown, box, &client) != 0;
}

int GridState::AccessibleCursorRow() const {
  // The cursor's day may exceed its month: day 31 in April counts as 30 April, index 91 + 29 =
  // 120.
  if (ShowsYear(*this))
    return IndexOfDate(cursorMonth, std::min(cursorDay, grid::DaysInMonth(cursorMonth)));
  return RowCount(*this) > 0 ? cursorRow : -1;
}

CString GridState::AccessibleName() const {
  if (!schedule) return L"No schedule";
  return schedule->GetName() + L" (" + KindName(Kind(*this)) + L" schedule)";
}
