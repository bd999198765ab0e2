// The schedule grid control: painting the day rows and the year calendar, and the mouse and
// keyboard edits that reach the schedule through AddTime and SubTime.
#include "host/gui/schedule_grid.h"

#include <algorithm>

#include "framework/cstring.h"
#include "host/gui/schedule_geometry.h"
#include "host/schedule_text.h"
#include "schedules/my_schedule.h"

namespace {

// Everything one grid window knows, kept in its GWLP_USERDATA from WM_NCCREATE to WM_NCDESTROY.
struct Grid {
  HWND window = nullptr;
  HFONT font = nullptr;
  MySchedule* schedule = nullptr;
  int month = 0, day = 0;  // the yearly date whose row is open; 0 while the calendar shows
  int cursorRow = 0, cursorSlot = 0;
  int anchorRow = -1, anchorSlot = -1;  // the other end of a keyboard selection; -1: none
  int cursorMonth = 1, cursorDay = 1;
  bool dragging = false;
  bool dragRemoves = false;
  UINT dragButton = 0;  // the button message that ends the drag
  int dragRow = 0, dragSlot = 0, dragToRow = 0, dragToSlot = 0;
};

Grid* GridOf(HWND window) {
  return reinterpret_cast<Grid*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

int Kind(const Grid& grid) { return grid.schedule ? grid.schedule->m_kind : 0; }

bool ShowsYear(const Grid& grid) { return Kind(grid) == 4 && grid.month == 0; }

// How many day rows show: one for a daily schedule or an open date, seven for a weekly one.
int RowCount(const Grid& grid) {
  switch (Kind(grid)) {
    case 1: return 1;
    case 2: return 7;
    case 4: return grid.month ? 1 : 0;
    default: return 0;
  }
}

// The day address (a, b) of `row`.
void RowDay(const Grid& grid, int row, int* a, int* b) {
  switch (Kind(grid)) {
    case 1: *a = 0; *b = 256; return;
    case 2: *a = row; *b = 16; return;
    default: *a = grid.day; *b = grid.month; return;
  }
}

CString RowLabel(const Grid& grid, int row) {
  if (Kind(grid) == 1) return L"Daily";
  if (Kind(grid) == 2) return CString(WeekdayName(row)).Left(3);
  return DateLabel(grid.month, grid.day);
}

int ClientWidth(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return client.right;
}

void Fill(HDC dc, const grid::Box& box, unsigned colour) {
  RECT rect = {box.left, box.top, box.right, box.bottom};
  SetBkColor(dc, colour);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void Text(HDC dc, const CString& text, const grid::Box& box, UINT format) {
  RECT rect = {box.left, box.top, box.right, box.bottom};
  DrawTextW(dc, text, text.GetLength(), &rect, format | DT_SINGLELINE | DT_NOPREFIX);
}

void Notify(const Grid& grid, WORD code) {
  HWND parent = GetParent(grid.window);
  if (parent)
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(grid.window), code),
                 reinterpret_cast<LPARAM>(grid.window));
}

void PaintRuler(HDC dc, const grid::DayRows& layout) {
  const int step = layout.cellWidth * grid::kSlotsPerHour >= 28 ? 1 : 2;
  for (int hour = 0; hour <= 24; ++hour) {
    const int x = grid::HourX(layout, hour);
    Fill(dc, {x, layout.rulerHeight - 5, x + 1, layout.rulerHeight - 1}, 0x808080);
    if (hour % step != 0) continue;
    CString label;
    label.Format(L"%d", hour);
    Text(dc, label, {x - 15, 1, x + 15, layout.rulerHeight - 5}, DT_CENTER | DT_BOTTOM);
  }
}

void PaintRow(HDC dc, Grid& grid, const grid::DayRows& layout, int row) {
  int a = 0, b = 0;
  RowDay(grid, row, &a, &b);
  bool inService[grid::kSlotsPerDay];
  InServiceSlots(*grid.schedule, a, b, inService);
  const grid::Box cells = grid::SlotsBox(layout, row, 0, grid::kSlotsPerDay - 1);
  Text(dc, RowLabel(grid, row), {4, cells.top, layout.labelWidth - 4, cells.bottom},
       DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS);
  for (int first = 0; first < grid::kSlotsPerDay;) {
    int last = first;
    while (last + 1 < grid::kSlotsPerDay && inService[last + 1] == inService[first]) ++last;
    Fill(dc, grid::SlotsBox(layout, row, first, last),
         inService[first] ? grid::kInService : grid::kOutOfService);
    first = last + 1;
  }
  // Hour lines only where the hour starts out of service: an in-service cell keeps its colour.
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

void PaintRows(HDC dc, Grid& grid, int width) {
  const grid::DayRows layout = grid::LayoutDayRows(RowCount(grid), width);
  PaintRuler(dc, layout);
  for (int row = 0; row < layout.rows; ++row) PaintRow(dc, grid, layout, row);
  if (grid.dragging) {
    PaintMarks(dc, layout, grid.dragRow, grid.dragToRow, grid.dragSlot, grid.dragToSlot,
               grid.dragRemoves ? grid::kRemoveMark : grid::kAddMark);
  } else if (grid.anchorRow >= 0) {
    PaintMarks(dc, layout, grid.anchorRow, grid.cursorRow, grid.anchorSlot, grid.cursorSlot,
               grid::kAddMark);
  }
  if (GetFocus() == grid.window)
    PaintMarks(dc, layout, grid.cursorRow, grid.cursorRow, grid.cursorSlot, grid.cursorSlot,
               grid::kCursorMark);
}

void PaintYear(HDC dc, Grid& grid, int width) {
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
  RECT outline = {cell.left - 1, cell.top - 1, cell.right + 1, cell.bottom + 1};
  HBRUSH brush = CreateSolidBrush(grid::kCursorMark);
  FrameRect(dc, &outline, brush);
  DeleteObject(brush);
}

void Paint(Grid& grid, HDC dc) {
  RECT client;
  GetClientRect(grid.window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  HGDIOBJ oldFont = SelectObject(dc, grid.font ? grid.font : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  if (!grid.schedule) {
    Text(dc, L"No schedule is selected.", {8, 8, client.right, 40}, DT_LEFT);
  } else if (ShowsYear(grid)) {
    PaintYear(dc, grid, client.right);
  } else if (RowCount(grid) > 0) {
    PaintRows(dc, grid, client.right);
  } else {
    Text(dc, L"This kind of schedule has no grid to show.", {8, 8, client.right, 40}, DT_LEFT);
  }
  SelectObject(dc, oldFont);
}

// WM_PAINT through an off-screen bitmap, so that a redraw never flickers.
void PaintWindow(Grid& grid) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(grid.window, &paint);
  RECT client;
  GetClientRect(grid.window, &client);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max(1L, client.right), std::max(1L, client.bottom));
  HGDIOBJ old = SelectObject(memory, bitmap);
  Paint(grid, memory);
  BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  EndPaint(grid.window, &paint);
}

void Redraw(const Grid& grid) { InvalidateRect(grid.window, nullptr, FALSE); }

// Puts the slots `slotA` to `slotB` of the rows `rowA` to `rowB` in or out of service.
void Apply(Grid& grid, int rowA, int rowB, int slotA, int slotB, bool remove) {
  unsigned long start = 0, end = 0;
  grid::RangeOfSlots(slotA, slotB, &start, &end);
  for (int row = std::min(rowA, rowB); row <= std::max(rowA, rowB); ++row) {
    int a = 0, b = 0;
    RowDay(grid, row, &a, &b);
    if (remove)
      grid.schedule->SubTime(a, b, start, end);
    else
      grid.schedule->AddTime(a, b, start, end);
  }
  Redraw(grid);
  Notify(grid, GRIDN_CHANGED);
}

void ResetCursor(Grid& grid) {
  grid.cursorRow = grid.cursorSlot = 0;
  grid.anchorRow = grid.anchorSlot = -1;
  grid.dragging = false;
}

LRESULT OpenDate(Grid& grid, int month, int day) {
  if (Kind(grid) != 4 || !grid::DateExists(month, day)) return 0;
  grid.month = month;
  grid.day = day;
  grid.cursorMonth = month;
  grid.cursorDay = day;
  ResetCursor(grid);
  Redraw(grid);
  Notify(grid, GRIDN_VIEW);
  return 1;
}

void ShowYear(Grid& grid) {
  if (Kind(grid) != 4 || grid.month == 0) return;
  grid.month = grid.day = 0;
  ResetCursor(grid);
  Redraw(grid);
  Notify(grid, GRIDN_VIEW);
}

void ButtonDown(Grid& grid, UINT message, WPARAM flags, int x, int y) {
  SetFocus(grid.window);
  if (!grid.schedule || grid.dragging) return;
  const int width = ClientWidth(grid.window);
  if (ShowsYear(grid)) {
    int month = 0, day = 0;
    if (message == WM_LBUTTONDOWN &&
        grid::DateAt(grid::LayoutYear(width), x, y, &month, &day))
      OpenDate(grid, month, day);
    return;
  }
  int row = 0, slot = 0;
  if (RowCount(grid) == 0 || !grid::SlotAt(grid::LayoutDayRows(RowCount(grid), width), x, y, &row, &slot))
    return;
  grid.dragging = true;
  grid.dragRemoves = message == WM_RBUTTONDOWN || (flags & MK_CONTROL);
  grid.dragButton = message == WM_RBUTTONDOWN ? WM_RBUTTONUP : WM_LBUTTONUP;
  grid.dragRow = grid.dragToRow = row;
  grid.dragSlot = grid.dragToSlot = slot;
  grid.cursorRow = row;
  grid.cursorSlot = slot;
  grid.anchorRow = grid.anchorSlot = -1;
  SetCapture(grid.window);
  Redraw(grid);
}

void DragTo(Grid& grid, int x, int y) {
  grid::NearestSlot(grid::LayoutDayRows(RowCount(grid), ClientWidth(grid.window)), x, y,
                    &grid.dragToRow, &grid.dragToSlot);
  Redraw(grid);
}

void ButtonUp(Grid& grid, UINT message, int x, int y) {
  if (!grid.dragging || message != grid.dragButton) return;
  DragTo(grid, x, y);
  grid.dragging = false;  // before ReleaseCapture, whose WM_CAPTURECHANGED would drop the drag
  ReleaseCapture();
  grid.cursorRow = grid.dragToRow;
  grid.cursorSlot = grid.dragToSlot;
  Apply(grid, grid.dragRow, grid.dragToRow, grid.dragSlot, grid.dragToSlot, grid.dragRemoves);
}

void MoveCursor(Grid& grid, int rows, int slots, bool extend) {
  if (extend && grid.anchorRow < 0) {
    grid.anchorRow = grid.cursorRow;
    grid.anchorSlot = grid.cursorSlot;
  } else if (!extend) {
    grid.anchorRow = grid.anchorSlot = -1;
  }
  grid.cursorRow = std::max(0, std::min(grid.cursorRow + rows, RowCount(grid) - 1));
  grid.cursorSlot = std::max(0, std::min(grid.cursorSlot + slots, grid::kSlotsPerDay - 1));
  Redraw(grid);
}

// Puts the selection, or the cursor's cell when nothing is selected, in or out of service.
void ApplySelection(Grid& grid, bool remove) {
  const bool selected = grid.anchorRow >= 0;
  const int row = selected ? grid.anchorRow : grid.cursorRow;
  const int slot = selected ? grid.anchorSlot : grid.cursorSlot;
  grid.anchorRow = grid.anchorSlot = -1;
  Apply(grid, row, grid.cursorRow, slot, grid.cursorSlot, remove);
}

void RowKey(Grid& grid, WPARAM key) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const int step = GetKeyState(VK_CONTROL) < 0 ? grid::kSlotsPerHour : 1;
  switch (key) {
    case VK_LEFT: MoveCursor(grid, 0, -step, shift); break;
    case VK_RIGHT: MoveCursor(grid, 0, step, shift); break;
    case VK_UP: MoveCursor(grid, -1, 0, shift); break;
    case VK_DOWN: MoveCursor(grid, 1, 0, shift); break;
    case VK_HOME: MoveCursor(grid, 0, -grid::kSlotsPerDay, shift); break;
    case VK_END: MoveCursor(grid, 0, grid::kSlotsPerDay, shift); break;
    case VK_RETURN:
    case VK_SPACE:
    case VK_INSERT: ApplySelection(grid, false); break;
    case VK_DELETE: ApplySelection(grid, true); break;
    case VK_ESCAPE:
      if (grid.anchorRow >= 0) {
        grid.anchorRow = grid.anchorSlot = -1;
        Redraw(grid);
      } else {
        ShowYear(grid);
      }
      break;
    case VK_BACK: ShowYear(grid); break;
  }
}

void YearKey(Grid& grid, WPARAM key) {
  switch (key) {
    case VK_LEFT: grid.cursorDay = std::max(1, grid.cursorDay - 1); break;
    case VK_RIGHT: grid.cursorDay = std::min(31, grid.cursorDay + 1); break;
    case VK_UP: grid.cursorMonth = std::max(1, grid.cursorMonth - 1); break;
    case VK_DOWN: grid.cursorMonth = std::min(12, grid.cursorMonth + 1); break;
    case VK_RETURN:
    case VK_SPACE: OpenDate(grid, grid.cursorMonth, grid.cursorDay); return;
    default: return;
  }
  Redraw(grid);
}

void KeyDown(Grid& grid, WPARAM key) {
  if (!grid.schedule || grid.dragging) return;
  if (ShowsYear(grid))
    YearKey(grid, key);
  else if (RowCount(grid) > 0)
    RowKey(grid, key);
}

// Arrows always; Enter, Escape and Delete too, so that a dialog-like parent leaves them here.
LRESULT DialogCode(LPARAM message) {
  const MSG* msg = reinterpret_cast<const MSG*>(message);
  if (msg && msg->message == WM_KEYDOWN &&
      (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE || msg->wParam == VK_DELETE))
    return DLGC_WANTARROWS | DLGC_WANTMESSAGE;
  return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

LRESULT CALLBACK GridProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    Grid* grid = new Grid;
    grid->window = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(grid));
  }
  Grid* grid = GridOf(window);
  if (!grid) return DefWindowProcW(window, message, wParam, lParam);
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  switch (message) {
    case WM_NCDESTROY:
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      delete grid;
      break;
    case WM_PAINT:
      PaintWindow(*grid);
      return 0;
    case WM_PRINTCLIENT:
      Paint(*grid, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Redraw(*grid);
      break;
    case WM_SETFONT:
      grid->font = reinterpret_cast<HFONT>(wParam);
      if (lParam) Redraw(*grid);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(grid->font);
    case WM_GETDLGCODE:
      return DialogCode(lParam);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      ButtonDown(*grid, message, wParam, x, y);
      return 0;
    case WM_MOUSEMOVE:
      if (grid->dragging) DragTo(*grid, x, y);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      ButtonUp(*grid, message, x, y);
      return 0;
    case WM_CAPTURECHANGED:
      if (grid->dragging) {
        grid->dragging = false;
        Redraw(*grid);
      }
      return 0;
    case WM_KEYDOWN:
      KeyDown(*grid, wParam);
      return 0;
    case GRIDM_SETSCHEDULE:
      grid->schedule = reinterpret_cast<MySchedule*>(lParam);
      grid->month = grid->day = 0;
      grid->cursorMonth = grid->cursorDay = 1;
      ResetCursor(*grid);
      if (GetCapture() == window) ReleaseCapture();
      Redraw(*grid);
      return 0;
    case GRIDM_OPENDATE:
      return OpenDate(*grid, static_cast<int>(wParam), static_cast<int>(lParam));
    case GRIDM_SHOWYEAR:
      ShowYear(*grid);
      return 0;
    case GRIDM_GETDATE:
      return grid->month ? MAKELONG(grid->month, grid->day) : 0;
    case GRIDM_GETCURSORROW:
      return !grid->schedule || ShowsYear(*grid) ? -1 : grid->cursorRow;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

BOOL RegisterScheduleGrid(HINSTANCE instance) {
  WNDCLASSW existing;
  if (GetClassInfoW(instance, kScheduleGridClass, &existing)) return TRUE;
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = GridProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kScheduleGridClass;
  return RegisterClassW(&windowClass) != 0;
}
