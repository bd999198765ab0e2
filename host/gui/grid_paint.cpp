// Painting the schedule grid: the hour ruler and the day rows in view, the marks of a drag or a
// selection, the keyboard cursor's outline and the drag's words; or the year's calendar.
#include <algorithm>

#include "host/gui/grid_state.h"
#include "host/schedule_text.h"
#include "schedules/my_schedule.h"

namespace {

constexpr int kRulerOverhang = 12;

void Fill(HDC dc, const grid::Box& box, unsigned colour) {
  RECT rect = {box.left, box.top, box.right, box.bottom};
  SetBkColor(dc, colour);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void Text(HDC dc, const CString& text, const grid::Box& box, UINT format) {
  RECT rect = {box.left, box.top, box.right, box.bottom};
  DrawTextW(dc, text, text.GetLength(), &rect, format | DT_SINGLELINE | DT_NOPREFIX);
}

// A frame `width` pixels wide just inside `box`.
void Frame(HDC dc, const grid::Box& box, int width, unsigned colour) {
  Fill(dc, {box.left, box.top, box.right, box.top + width}, colour);
  Fill(dc, {box.left, box.bottom - width, box.right, box.bottom}, colour);
  Fill(dc, {box.left, box.top, box.left + width, box.bottom}, colour);
  Fill(dc, {box.right - width, box.top, box.right, box.bottom}, colour);
}

void PaintRuler(HDC dc, const grid::DayRows& layout) {
  const int hourWidth = layout.cellWidth * grid::kSlotsPerHour;
  const int step = hourWidth >= 28 ? 1 : 2;
  for (int hour = 0; hour <= 24; ++hour) {
    const int x = grid::HourX(layout, hour);
    if (x < layout.viewLeft - 15 || x > layout.viewRight + 15) continue;
    Fill(dc, {x, layout.rulerHeight - 5, x + 1, layout.rulerHeight - 1}, 0x808080);
    if (hour % step != 0) continue;
    CString label;
    // Zoomed in far enough, the ruler says the minutes too, so that a user knows where 14:00 is.
    label.Format(hourWidth >= 120 ? L"%02d:00" : L"%d", hour);
    Text(dc, label, {x - 20, 1, x + 20, layout.rulerHeight - 5}, DT_CENTER | DT_BOTTOM);
  }
}

void PaintRowCells(HDC dc, const GridState& grid, const grid::DayRows& layout, int row) {
  int a = 0, b = 0;
  RowDay(grid, row, &a, &b);
  bool inService[grid::kSlotsPerDay];
  InServiceSlots(*grid.schedule, a, b, inService);
  for (int first = 0; first < grid::kSlotsPerDay;) {
    int last = first;
    while (last + 1 < grid::kSlotsPerDay && inService[last + 1] == inService[first]) ++last;
    Fill(dc, grid::SlotsBox(layout, row, first, last),
         inService[first] ? grid::kInService : grid::kOutOfService);
    first = last + 1;
  }
  // Hour lines only where the hour starts out of service: an in-service cell keeps its colour.
  const grid::Box cells = grid::SlotsBox(layout, row, 0, grid::kSlotsPerDay - 1);
  for (int hour = 1; hour < 24; ++hour) {
    if (inService[hour * grid::kSlotsPerHour]) continue;
    const int x = grid::HourX(layout, hour);
    Fill(dc, {x, cells.top, x + 1, cells.bottom}, grid::kHourLine);
  }
}

// Marks `firstSlot` to `lastSlot` under each row from `rowA` to `rowB` (either order).
void PaintMarks(HDC dc, const grid::DayRows& layout, int rowA, int rowB, int firstSlot,
                int lastSlot, unsigned colour) {
  for (int row = std::min(rowA, rowB); row <= std::max(rowA, rowB); ++row)
    Fill(dc, grid::MarkBox(layout, row, std::min(firstSlot, lastSlot),
                           std::max(firstSlot, lastSlot)),
         colour);
}

void PaintDragLabel(HDC dc, const GridState& grid) {
  const RECT box = DragLabelBox(grid);
  const unsigned edge = grid.dragRemoves ? grid::kRemoveMark : grid::kAddMark;
  Fill(dc, {box.left, box.top, box.right, box.bottom}, GetSysColor(COLOR_INFOBK));
  Frame(dc, {box.left, box.top, box.right, box.bottom}, 1, edge);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  Text(dc, DragText(grid), {box.left, box.top, box.right, box.bottom}, DT_CENTER | DT_VCENTER);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
}

void PaintRows(HDC dc, const GridState& grid) {
  const grid::DayRows layout = DayLayout(grid);
  // The cells, the ruler and the marks scroll; the day labels on the left stay.
  int saved = SaveDC(dc);
  // The hour numbers at the ends of the view may stand out over the margins.
  IntersectClipRect(dc, layout.viewLeft - kRulerOverhang, 0, layout.viewRight + kRulerOverhang,
                    layout.rulerHeight);
  PaintRuler(dc, layout);
  RestoreDC(dc, saved);
  saved = SaveDC(dc);
  IntersectClipRect(dc, layout.viewLeft, 0, layout.viewRight, grid::DayRowsHeight(layout));
  for (int row = 0; row < layout.rows; ++row) PaintRowCells(dc, grid, layout, row);
  if (grid.dragging) {
    int first = 0, last = 0;
    DragSpan(grid, &first, &last);
    PaintMarks(dc, layout, grid.dragRow, grid.dragToRow, first, last,
               grid.dragRemoves ? grid::kRemoveMark : grid::kAddMark);
  } else if (grid.anchorRow >= 0) {
    PaintMarks(dc, layout, grid.anchorRow, grid.cursorRow, grid.anchorSlot, grid.cursorSlot,
               grid::kAddMark);
  }
  RestoreDC(dc, saved);
  for (int row = 0; row < layout.rows; ++row) {
    const grid::Box cells = grid::SlotBox(layout, row, 0);
    Text(dc, RowLabel(grid, row), {4, cells.top, layout.labelWidth - 4, cells.bottom},
         DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS);
  }
  if (GetFocus() == grid.window && !grid.dragging &&
      grid::BoundaryInView(layout, grid.cursorSlot) &&
      grid::BoundaryInView(layout, grid.cursorSlot + 1))
    Frame(dc, grid::CursorBox(layout, grid.cursorRow, grid.cursorSlot), grid::kCursorWidth,
          grid::kCursorMark);
  if (grid.dragging) PaintDragLabel(dc, grid);
}

void PaintYear(HDC dc, const GridState& grid, int width) {
  const grid::YearCalendar layout = grid::LayoutYear(width);
  for (int day = 1; day <= 31; ++day) {
    grid::Box cell = grid::DateBox(layout, 1, day);
    CString number;
    number.Format(L"%d", day);
    Text(dc, number, {cell.left - 4, 0, cell.right + 4, layout.top - 2}, DT_CENTER | DT_BOTTOM);
  }
  for (int month = 1; month <= 12; ++month) {
    grid::Box first = grid::DateBox(layout, month, 1);
    Text(dc, MonthName(month), {4, first.top, layout.labelWidth - 4, first.bottom},
         DT_LEFT | DT_VCENTER);
    for (int day = 1; day <= grid::DaysInMonth(month); ++day)
      Fill(dc, grid::DateBox(layout, month, day),
           grid::ShadeOfDay(SlotsInService(*grid.schedule, day, month)));
  }
  if (GetFocus() != grid.window) return;
  // The cursor's outline lies in the gap around its cell, one pixel out.
  grid::Box cell = grid::DateBox(layout, grid.cursorMonth, grid.cursorDay);
  Frame(dc, {cell.left - 1, cell.top - 1, cell.right + 1, cell.bottom + 1}, 1, grid::kCursorMark);
}

}  // namespace

void PaintGrid(const GridState& grid, HDC dc, const RECT& area) {
  FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
  RECT client;
  GetClientRect(grid.window, &client);
  HGDIOBJ oldFont = SelectObject(dc, grid.font ? grid.font : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  if (!grid.schedule) {
    Text(dc, L"No schedule is selected.", {8, 8, client.right, 40}, DT_LEFT);
  } else if (ShowsYear(grid)) {
    PaintYear(dc, grid, client.right);
  } else if (RowCount(grid) > 0) {
    PaintRows(dc, grid);
  } else {
    Text(dc, L"This kind of schedule has no grid to show.", {8, 8, client.right, 40}, DT_LEFT);
  }
  SelectObject(dc, oldFont);
}
