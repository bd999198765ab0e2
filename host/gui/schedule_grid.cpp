// The schedule grid control: the mouse and keyboard edits that reach the schedule through
// AddTime and SubTime, zoom and scrolling, the clipboard, and the accessible object.
#include "host/gui/schedule_grid.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "common/win32_owners.h"
#include "framework/cwnd.h"
#include "host/gui/clipboard_text.h"
#include "host/gui/grid_state.h"
#include "host/gui/ui_controls.h"
#include "host/schedule_text.h"
#include "schedules/day_map_codec.h"
#include "schedules/my_schedule.h"

namespace {

constexpr int kWheelSlots = grid::kSlotsPerHour;  // one wheel notch scrolls an hour
// While a drag's pointer rests past the edge of the view, the day goes on scrolling.
constexpr UINT_PTR kDragScrollTimer = 1;
constexpr UINT kDragScrollMilliseconds = 50;

int ClientWidth(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return client.right;
}

void Notify(const GridState& grid, WORD code) {
  HWND parent = GetParent(grid.window);
  if (parent)
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(grid.window), code),
                 reinterpret_cast<LPARAM>(grid.window));
}

void Redraw(const GridState& grid) { InvalidateRect(grid.window, nullptr, FALSE); }

void Invalidate(const GridState& grid, const grid::Box& box) {
  RECT rect = {box.left, box.top, box.right, box.bottom};
  InvalidateRect(grid.window, &rect, FALSE);
}

// WM_PAINT of the invalid part only, through an off-screen bitmap of its size, so that a
// redraw never flickers and a drag's step costs only what it changed.
void PaintWindow(const GridState& grid) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(grid.window, &paint);
  const RECT& area = paint.rcPaint;
  const int width = std::max(1L, area.right - area.left);
  const int height = std::max(1L, area.bottom - area.top);
  {
    zq::UniqueMemoryDc memory(CreateCompatibleDC(dc));
    zq::UniqueGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, width, height));
    zq::SelectedObject drawnOn(memory.get(), bitmap.get());
    SetWindowOrgEx(memory.get(), area.left, area.top, nullptr);
    PaintGrid(grid, memory.get(), area);
    BitBlt(dc, area.left, area.top, width, height, memory.get(), area.left, area.top, SRCCOPY);
  }
  EndPaint(grid.window, &paint);
}

// The horizontal scroll bar: there for day rows (greyed while the whole day is in view), gone
// for the calendar.
void UpdateScrollBar(GridState& grid) {
  const bool rows = grid.schedule && !ShowsYear(grid) && RowCount(grid) > 0;
  if (!rows) {
    ShowScrollBar(grid.window, SB_HORZ, FALSE);
    return;
  }
  const int width = ClientWidth(grid.window);
  const int cellWidth = grid::ZoomCellWidth(width, grid.zoom);
  grid.firstSlot = std::max(0, std::min(grid.firstSlot, grid::MaxFirstSlot(width, cellWidth)));
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  info.nMax = grid::kSlotsPerDay - 1;
  info.nPage = static_cast<UINT>(grid::SlotsInView(width, cellWidth));
  info.nPos = grid.firstSlot;
  // Painting a scroll bar is dear (under Wine a whole frame): only when it changed.
  SCROLLINFO shown = {};
  shown.cbSize = sizeof shown;
  shown.fMask = SIF_ALL;
  const bool visible = (GetWindowLongW(grid.window, GWL_STYLE) & WS_HSCROLL) != 0;
  if (visible && GetScrollInfo(grid.window, SB_HORZ, &shown) && shown.nMin == info.nMin &&
      shown.nMax == info.nMax && shown.nPage == info.nPage && shown.nPos == info.nPos)
    return;
  SetScrollInfo(grid.window, SB_HORZ, &info, TRUE);
}

void ScrollTo(GridState& grid, int firstSlot) {
  const int width = ClientWidth(grid.window);
  const int clamped = std::max(
      0, std::min(firstSlot, grid::MaxFirstSlot(width, grid::ZoomCellWidth(width, grid.zoom))));
  if (clamped == grid.firstSlot) return;
  grid.firstSlot = clamped;
  UpdateScrollBar(grid);
  Redraw(grid);
}

// Scrolls as little as shows the cells from `firstSlot` to `lastSlot` (as many as fit).
void ScrollIntoView(GridState& grid, int firstSlot, int lastSlot) {
  const int width = ClientWidth(grid.window);
  const int inView = grid::SlotsInView(width, grid::ZoomCellWidth(width, grid.zoom));
  if (lastSlot >= grid.firstSlot + inView) ScrollTo(grid, lastSlot - inView + 1);
  if (firstSlot < grid.firstSlot) ScrollTo(grid, firstSlot);
}

// Zooms by `steps`, keeping the time at client x `x` where it is.
void Zoom(GridState& grid, int steps, int x) {
  const int width = ClientWidth(grid.window);
  const int zoom = grid::ClampZoom(width, steps == 0 ? 0 : grid.zoom + steps);
  if (zoom == grid.zoom) return;
  const grid::DayRows before = DayLayout(grid);
  x = std::max(before.viewLeft, std::min(x, before.viewRight - 1));
  const int slot = (x - before.left) / before.cellWidth;
  grid.zoom = zoom;
  const int cellWidth = grid::ZoomCellWidth(width, zoom);
  grid.firstSlot = slot - (x - before.viewLeft) / cellWidth;
  UpdateScrollBar(grid);
  Redraw(grid);
}

// Zooms around the keyboard cursor when it is in view, else around the middle of the view.
void ZoomAtCursor(GridState& grid, int steps) {
  const grid::DayRows layout = DayLayout(grid);
  const grid::Box cell = grid::SlotBox(layout, 0, grid.cursorSlot);
  const bool inView = cell.left >= layout.viewLeft && cell.right <= layout.viewRight;
  Zoom(grid, steps, inView ? cell.left : (layout.viewLeft + layout.viewRight) / 2);
}

// A scroll bar's WM_HSCROLL, whose `request` holds the code and, for the thumb, the position
// (the day's 288 cells fit its 16 bits).
void HorizontalScroll(GridState& grid, WPARAM request) {
  const int code = LOWORD(request);
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(grid.window, SB_HORZ, &info);
  const int page = std::max(1, static_cast<int>(info.nPage));
  switch (code) {
    case SB_LINELEFT: ScrollTo(grid, grid.firstSlot - 1); break;
    case SB_LINERIGHT: ScrollTo(grid, grid.firstSlot + 1); break;
    case SB_PAGELEFT: ScrollTo(grid, grid.firstSlot - page); break;
    case SB_PAGERIGHT: ScrollTo(grid, grid.firstSlot + page); break;
    case SB_LEFT: ScrollTo(grid, 0); break;
    case SB_RIGHT: ScrollTo(grid, grid::kSlotsPerDay); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(grid, HIWORD(request)); break;
  }
}

// Where a newly shown schedule starts: an hour before the first time in service of any of its
// rows, so that a working day shows without scrolling; at midnight when nothing is in service.
int FirstSlotToShow(const GridState& grid) {
  int earliest = grid::kSlotsPerDay;
  for (int row = 0; row < RowCount(grid); ++row) {
    int a = 0, b = 0;
    RowDay(grid, row, &a, &b);
    bool inService[grid::kSlotsPerDay];
    InServiceSlots(*grid.schedule, a, b, inService);
    for (int slot = 0; slot < earliest; ++slot)
      if (inService[slot]) earliest = slot;
  }
  if (earliest == grid::kSlotsPerDay) return 0;
  return std::max(0, earliest / grid::kSlotsPerHour - 1) * grid::kSlotsPerHour;
}

void ResetView(GridState& grid) {
  grid.cursorRow = grid.cursorSlot = 0;
  grid.anchorRow = grid.anchorSlot = -1;
  grid.dragging = false;
  grid.firstSlot = grid.schedule ? FirstSlotToShow(grid) : 0;
  grid.cursorSlot = grid.firstSlot;
  UpdateScrollBar(grid);
  NotifyAccessibleRow(grid.window, EVENT_OBJECT_REORDER, -1);
}

// Redraws the cells of `firstSlot` to `lastSlot` in the rows `rowA` to `rowB`, and what the
// accessible object says of them.
void CellsChanged(GridState& grid, int rowA, int rowB, int firstSlot, int lastSlot) {
  const grid::DayRows layout = DayLayout(grid);
  for (int row = std::min(rowA, rowB); row <= std::max(rowA, rowB); ++row) {
    Invalidate(grid, grid::SlotsBox(layout, row, firstSlot, lastSlot));
    NotifyAccessibleRow(grid.window, EVENT_OBJECT_VALUECHANGE, row);
  }
}

// Puts the slots `slotA` to `slotB` of the rows `rowA` to `rowB` in or out of service.
void Apply(GridState& grid, int rowA, int rowB, int slotA, int slotB, bool remove) {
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
  CellsChanged(grid, rowA, rowB, std::min(slotA, slotB), std::max(slotA, slotB));
  Notify(grid, GRIDN_CHANGED);
}

LRESULT OpenDate(GridState& grid, int month, int day) {
  if (Kind(grid) != kScheduleYearly || !grid::DateExists(month, day)) return 0;
  grid.month = month;
  grid.day = day;
  grid.cursorMonth = month;
  grid.cursorDay = day;
  ResetView(grid);
  Redraw(grid);
  Notify(grid, GRIDN_VIEW);
  return 1;
}

void ShowYear(GridState& grid) {
  if (Kind(grid) != kScheduleYearly || grid.month == 0) return;
  grid.month = grid.day = 0;
  ResetView(grid);
  Redraw(grid);
  Notify(grid, GRIDN_VIEW);
}

// What a drag step changes on the screen: the marks below the rows and the drag's words.
struct DragLook {
  int rowA, rowB, firstSlot, lastSlot;
  RECT label;
};

DragLook LookOfDrag(const GridState& grid) {
  DragLook look;
  look.rowA = std::min(grid.dragRow, grid.dragToRow);
  look.rowB = std::max(grid.dragRow, grid.dragToRow);
  DragSpan(grid, &look.firstSlot, &look.lastSlot);
  look.label = DragLabelBox(grid);
  return look;
}

// Invalidates the marks that `before` has and `after` has not, and the other way round, and
// both labels when they differ: a drag's step repaints only what it changed.
void InvalidateDragChange(const GridState& grid, const DragLook& before, const DragLook& after) {
  const grid::DayRows layout = DayLayout(grid);
  for (int row = std::min(before.rowA, after.rowA); row <= std::max(before.rowB, after.rowB);
       ++row) {
    const bool was = row >= before.rowA && row <= before.rowB;
    const bool is = row >= after.rowA && row <= after.rowB;
    if (was != is) {
      const DragLook& marked = was ? before : after;
      Invalidate(grid, grid::MarkBox(layout, row, marked.firstSlot, marked.lastSlot));
    } else if (was) {
      // The same row marked both times: only the ends that moved.
      if (before.firstSlot != after.firstSlot)
        Invalidate(grid, grid::MarkBox(layout, row, std::min(before.firstSlot, after.firstSlot),
                                       std::max(before.firstSlot, after.firstSlot) - 1));
      if (before.lastSlot != after.lastSlot)
        Invalidate(grid, grid::MarkBox(layout, row, std::min(before.lastSlot, after.lastSlot) + 1,
                                       std::max(before.lastSlot, after.lastSlot)));
    }
  }
  if (!EqualRect(&before.label, &after.label) ||
      before.firstSlot != after.firstSlot || before.lastSlot != after.lastSlot ||
      before.rowA != after.rowA || before.rowB != after.rowB) {
    InvalidateRect(grid.window, &before.label, FALSE);
    InvalidateRect(grid.window, &after.label, FALSE);
  }
}

void ButtonDown(GridState& grid, UINT message, WPARAM flags, int x, int y) {
  SetFocus(grid.window);
  if (!grid.schedule || grid.dragging) return;
  if (ShowsYear(grid)) {
    int month = 0, day = 0;
    if (message == WM_LBUTTONDOWN &&
        grid::DateAt(grid::LayoutYear(ClientWidth(grid.window)), x, y, &month, &day))
      OpenDate(grid, month, day);
    return;
  }
  const grid::DayRows layout = DayLayout(grid);
  int row = 0, slot = 0;
  if (RowCount(grid) == 0 || !grid::SlotAt(layout, x, y, &row, &slot)) return;
  grid.dragging = true;
  grid.dragRemoves = message == WM_RBUTTONDOWN || (flags & MK_CONTROL);
  grid.dragButton = message == WM_RBUTTONDOWN ? WM_RBUTTONUP : WM_LBUTTONUP;
  grid.dragRow = grid.dragToRow = row;
  grid.dragSlot = slot;
  grid.dragFrom = grid.dragTo = grid::NearestBoundary(layout, x);
  grid.pointer = {x, y};
  const bool selected = grid.anchorRow >= 0;
  grid.anchorRow = grid.anchorSlot = -1;
  SetCapture(grid.window);
  SetTimer(grid.window, kDragScrollTimer, kDragScrollMilliseconds, nullptr);
  // The cursor's outline goes while the drag's marks and words show.
  if (selected) Redraw(grid);
  Invalidate(grid, grid::CursorBox(layout, grid.cursorRow, grid.cursorSlot));
  const DragLook look = LookOfDrag(grid);
  Invalidate(grid, grid::MarkBox(layout, row, look.firstSlot, look.lastSlot));
  InvalidateRect(grid.window, &look.label, FALSE);
}

void DragTo(GridState& grid, int x, int y) {
  const DragLook before = LookOfDrag(grid);
  const grid::DayRows layout = DayLayout(grid);
  grid.dragTo = grid::NearestBoundary(layout, x);
  grid.dragToRow = grid::NearestRow(layout, y);
  grid.pointer = {x, y};
  if (!grid::BoundaryInView(layout, grid.dragTo)) {
    // Past the edge: the day scrolls to the time pointed at, and everything moves.
    ScrollIntoView(grid, std::min(grid.dragTo, grid::kSlotsPerDay - 1),
                   std::max(grid.dragTo - 1, 0));
    Redraw(grid);
    return;
  }
  InvalidateDragChange(grid, before, LookOfDrag(grid));
}

void ButtonUp(GridState& grid, UINT message, int x, int y) {
  if (!grid.dragging || message != grid.dragButton) return;
  DragTo(grid, x, y);
  const DragLook look = LookOfDrag(grid);
  grid.dragging = false;  // before ReleaseCapture, whose WM_CAPTURECHANGED would drop the drag
  KillTimer(grid.window, kDragScrollTimer);
  ReleaseCapture();
  grid.cursorRow = grid.dragToRow;
  grid.cursorSlot = grid.dragTo > grid.dragFrom ? look.lastSlot : look.firstSlot;
  // The marks and the words go; the cells of the range change; the outline comes back.
  const grid::DayRows layout = DayLayout(grid);
  for (int row = look.rowA; row <= look.rowB; ++row)
    Invalidate(grid, grid::MarkBox(layout, row, look.firstSlot, look.lastSlot));
  InvalidateRect(grid.window, &look.label, FALSE);
  Invalidate(grid, grid::CursorBox(layout, grid.cursorRow, grid.cursorSlot));
  Apply(grid, look.rowA, look.rowB, look.firstSlot, look.lastSlot, grid.dragRemoves);
}

void MoveCursor(GridState& grid, int rows, int slots, bool extend) {
  if (extend && grid.anchorRow < 0) {
    grid.anchorRow = grid.cursorRow;
    grid.anchorSlot = grid.cursorSlot;
  } else if (!extend) {
    grid.anchorRow = grid.anchorSlot = -1;
  }
  grid.cursorRow = std::max(0, std::min(grid.cursorRow + rows, RowCount(grid) - 1));
  grid.cursorSlot = std::max(0, std::min(grid.cursorSlot + slots, grid::kSlotsPerDay - 1));
  ScrollIntoView(grid, grid.cursorSlot, grid.cursorSlot);
  Redraw(grid);
  NotifyAccessibleRow(grid.window, EVENT_OBJECT_FOCUS, grid.cursorRow);
}

// Puts the selection, or the cursor's cell when nothing is selected, in or out of service.
void ApplySelection(GridState& grid, bool remove) {
  const bool selected = grid.anchorRow >= 0;
  const int row = selected ? grid.anchorRow : grid.cursorRow;
  const int slot = selected ? grid.anchorSlot : grid.cursorSlot;
  grid.anchorRow = grid.anchorSlot = -1;
  Redraw(grid);
  Apply(grid, row, grid.cursorRow, slot, grid.cursorSlot, remove);
}

// The days Ctrl+C and Ctrl+V work on: the cursor's date on the calendar, else the rows of the
// selection (the cursor's row without one). False when no day shows.
bool ClipboardDays(const GridState& grid, std::vector<std::pair<int, int>>* days, int* rowA,
                   int* rowB) {
  if (!grid.schedule) return false;
  if (ShowsYear(grid)) {
    if (!grid::DateExists(grid.cursorMonth, grid.cursorDay)) return false;
    days->emplace_back(grid.cursorDay, grid.cursorMonth);
    *rowA = *rowB = -1;
    return true;
  }
  if (RowCount(grid) == 0) return false;
  *rowA = grid.anchorRow >= 0 ? std::min(grid.anchorRow, grid.cursorRow) : grid.cursorRow;
  *rowB = grid.anchorRow >= 0 ? std::max(grid.anchorRow, grid.cursorRow) : grid.cursorRow;
  for (int row = *rowA; row <= *rowB; ++row) {
    int a = 0, b = 0;
    RowDay(grid, row, &a, &b);
    days->emplace_back(a, b);
  }
  return true;
}

void Copy(GridState& grid) {
  std::vector<std::pair<int, int>> days;
  int rowA = 0, rowB = 0;
  if (!ClipboardDays(grid, &days, &rowA, &rowB)) return;
  // A selection over several days copies the first: a day's ranges are what a paste takes.
  PutClipboardText(grid.window, DayRangesWords(*grid.schedule, days[0].first, days[0].second));
}

void Paste(GridState& grid) {
  std::vector<std::pair<int, int>> days;
  int rowA = 0, rowB = 0;
  if (!ClipboardDays(grid, &days, &rowA, &rowB)) return;
  CString text;
  std::vector<std::pair<unsigned long, unsigned long>> ranges;
  if (!GetClipboardText(grid.window, &text) || !ParseDayRanges(text, &ranges)) {
    Notify(grid, GRIDN_NOPASTE);
    return;
  }
  for (const auto& day : days) {
    grid.schedule->SubTime(day.first, day.second, 0, 24 * 60);
    for (const auto& range : ranges)
      grid.schedule->AddTime(day.first, day.second, range.first, range.second);
  }
  if (rowA >= 0)
    CellsChanged(grid, rowA, rowB, 0, grid::kSlotsPerDay - 1);
  else
    Redraw(grid);
  Notify(grid, GRIDN_CHANGED);
}

// Ctrl+C, Ctrl+V and the zoom keys, on the calendar and the day rows alike; true when taken.
bool ControlKey(GridState& grid, WPARAM key) {
  if (GetKeyState(VK_CONTROL) >= 0) return false;
  switch (key) {
    case 'C': Copy(grid); return true;
    case 'V': Paste(grid); return true;
  }
  int steps = 0;
  switch (key) {
    case VK_OEM_PLUS:
    case VK_ADD: steps = 1; break;
    case VK_OEM_MINUS:
    case VK_SUBTRACT: steps = -1; break;
    case '0':
    case VK_NUMPAD0: steps = 0; break;
    default: return false;
  }
  if (ShowsYear(grid) || RowCount(grid) == 0) return false;
  ZoomAtCursor(grid, steps);
  return true;
}

void RowKey(GridState& grid, WPARAM key) {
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

void YearKey(GridState& grid, WPARAM key) {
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
  NotifyAccessibleRow(grid.window, EVENT_OBJECT_FOCUS, grid.AccessibleCursorRow());
}

void KeyDown(GridState& grid, WPARAM key) {
  if (!grid.schedule || grid.dragging || ControlKey(grid, key)) return;
  if (ShowsYear(grid))
    YearKey(grid, key);
  else if (RowCount(grid) > 0)
    RowKey(grid, key);
}

void Wheel(GridState& grid, WPARAM wParam, LPARAM lParam, bool horizontal) {
  if (!grid.schedule || ShowsYear(grid) || RowCount(grid) == 0) return;
  const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
  if (notches == 0) return;
  if (!horizontal && (GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL)) {
    POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ScreenToClient(grid.window, &at);
    Zoom(grid, notches, at.x);
    return;
  }
  // Up (away from the user) goes back in the day; a tilt to the right goes on.
  ScrollTo(grid, grid.firstSlot + (horizontal ? notches : -notches) * kWheelSlots);
}

// Arrows always; Enter, Escape and Delete too, so that a dialog-like parent leaves them here.
LRESULT DialogCode(LPARAM message) {
  const MSG* msg = reinterpret_cast<const MSG*>(message);
  if (msg && msg->message == WM_KEYDOWN &&
      (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE || msg->wParam == VK_DELETE))
    return DLGC_WANTARROWS | DLGC_WANTMESSAGE;
  return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

// WM_GETOBJECT: the grid's accessible object for its client area, the system's for the rest.
LRESULT AccessibleObject(GridState& grid, WPARAM wParam, LPARAM lParam) {
  if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT))
    return DefWindowProcW(grid.window, WM_GETOBJECT, wParam, lParam);
  if (!grid.accessible) grid.accessible = new GridAccessible(grid.window, &grid);
  return LresultFromObject(IID_IAccessible, wParam, grid.accessible);
}

// The answer to one message of the grid, or none to leave it to the default handling.
std::optional<LRESULT> GridMessage(GridState* grid, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = grid->window;
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  switch (message) {
    case WM_PAINT:
      PaintWindow(*grid);
      return 0;
    case WM_PRINTCLIENT: {
      RECT client;
      GetClientRect(window, &client);
      PaintGrid(*grid, reinterpret_cast<HDC>(wParam), client);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      UpdateScrollBar(*grid);
      Redraw(*grid);
      break;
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
    case WM_GETOBJECT:
      return AccessibleObject(*grid, wParam, lParam);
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
      KillTimer(window, kDragScrollTimer);
      if (grid->dragging) {
        grid->dragging = false;
        Redraw(*grid);
      }
      return 0;
    case WM_TIMER:
      // The pointer where it was, over the day as it has scrolled since.
      if (wParam == kDragScrollTimer && grid->dragging)
        DragTo(*grid, grid->pointer.x, grid->pointer.y);
      return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      Wheel(*grid, wParam, lParam, message == WM_MOUSEHWHEEL);
      return 0;
    case WM_HSCROLL:
      HorizontalScroll(*grid, wParam);
      return 0;
    case WM_KEYDOWN:
      KeyDown(*grid, wParam);
      return 0;
    case WM_COPY:
      Copy(*grid);
      return 0;
    case WM_PASTE:
      Paste(*grid);
      return 0;
    case GRIDM_SETSCHEDULE:
      grid->schedule = reinterpret_cast<MySchedule*>(lParam);
      grid->month = grid->day = 0;
      grid->cursorMonth = grid->cursorDay = 1;
      ResetView(*grid);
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
    case GRIDM_GETLAYOUT:
      if (!grid->schedule || ShowsYear(*grid) || RowCount(*grid) == 0 || !lParam) return 0;
      *reinterpret_cast<grid::DayRows*>(lParam) = DayLayout(*grid);
      return 1;
    case GRIDM_GETDRAGTEXT:
      return CopyText(grid->dragging ? DragText(*grid) : CString(), wParam, lParam);
    case GRIDM_GETCURSORROW:
      return !grid->schedule || ShowsYear(*grid) ? -1 : grid->cursorRow;
  }
  return std::nullopt;
}

// The grid's window: each grid that a pane's template places makes its own.
class ScheduleGridWindow : public CWnd {
 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message == WM_NCCREATE) m_grid.window = m_hWnd;
    const std::optional<LRESULT> answer = GridMessage(&m_grid, message, wParam, lParam);
    if (!answer) return FALSE;
    *result = *answer;
    return TRUE;
  }
  // A screen reader may still hold the accessible object: it answers "gone" from now on.
  void PostNcDestroy() override {
    if (m_grid.accessible) {
      m_grid.accessible->Disconnect();
      m_grid.accessible->Release();
    }
    delete this;
  }

 private:
  GridState m_grid;
};

}  // namespace

BOOL RegisterScheduleGrid() {
  return CWnd::RegisterSelfMadeClass<ScheduleGridWindow>(kScheduleGridClass, nullptr);
}
