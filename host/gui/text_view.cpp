// The text view's window: its lines, scrolling, painting, selection and copy.
#include "host/gui/text_view.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/win32_owners.h"
#include "framework/cwnd.h"
#include "host/gui/clipboard_text.h"
#include "host/gui/text_accessible.h"
#include "host/gui/ui_controls.h"

namespace {

constexpr int kMargin = 2;  // between the frame and the text, left and right

// What a scroll bar was last given.
struct ScrollBar {
  int max = 0, page = 0, position = 0;
  bool set = false;
  bool Fits() const { return page > max; }
};

struct TextViewState {
  HWND window = nullptr;
  HFONT font = nullptr;
  CString text;
  std::vector<int> starts;  // where each line begins in `text`
  int widest = 0;           // the widest line's width in pixels
  int lineHeight = 1;
  int firstLine = 0;  // the line at the top of the view
  int left = 0;       // how many pixels the lines are scrolled to the left
  int cursor = 0;     // the line of the keyboard cursor
  int anchor = -1;    // the selection's other end, -1 while nothing is selected
  ScrollBar bars[2];  // SB_HORZ, SB_VERT
};

int LineCount(const TextViewState& view) { return static_cast<int>(view.starts.size()); }

int LineLength(const TextViewState& view, int line) {
  const int end = line + 1 < LineCount(view) ? view.starts[line + 1] - 2 : view.text.GetLength();
  return end - view.starts[line];
}

const wchar_t* LineText(const TextViewState& view, int line) {
  return static_cast<const wchar_t*>(view.text) + view.starts[line];
}

HFONT Font(const TextViewState& view) {
  return view.font ? view.font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

RECT Client(const TextViewState& view) {
  RECT client;
  GetClientRect(view.window, &client);
  return client;
}

// Lines wholly in view (at least one).
int RowsInView(const TextViewState& view) {
  return std::max(1, static_cast<int>(Client(view).bottom) / view.lineHeight);
}

int MaxFirstLine(const TextViewState& view) {
  return std::max(0, LineCount(view) - RowsInView(view));
}

int MaxLeft(const TextViewState& view) {
  return std::max(0, view.widest + 2 * kMargin - static_cast<int>(Client(view).right));
}

// Splits the text into its lines and measures them in the view's font.
void TakeText(TextViewState& view, const wchar_t* text) {
  view.text = text ? text : L"";
  view.starts.assign(1, 0);
  for (int at = view.text.Find(L"\r\n"); at >= 0; at = view.text.Find(L"\r\n", at + 2))
    view.starts.push_back(at + 2);
  zq::WindowDc dc(view.window);
  zq::SelectedObject selected(dc.get(), Font(view));
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc.get(), &metrics);
  view.lineHeight = std::max(1L, metrics.tmHeight);
  view.widest = 0;
  for (int line = 0; line < LineCount(view); ++line) {
    SIZE size = {0, 0};
    GetTextExtentPoint32W(dc.get(), LineText(view, line), LineLength(view, line), &size);
    view.widest = std::max(view.widest, static_cast<int>(size.cx));
  }
}

// Sets scroll bar `bar` (SB_HORZ or SB_VERT, the index into `shown`) only when what it shows
// changes: under Wine painting a bar costs about a frame. A bar whose text fits shows the same,
// greyed, whatever its range.
void SetBar(HWND window, int bar, const ScrollBar& wanted, ScrollBar* shown) {
  const bool bothFit = shown->Fits() && wanted.Fits();
  if (shown->set && (bothFit || (shown->max == wanted.max && shown->page == wanted.page &&
                                 shown->position == wanted.position)))
    return;
  *shown = wanted;
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  // A bar that is not needed stays, greyed, so that the room for the text never changes.
  info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  info.nMax = wanted.max;
  info.nPage = static_cast<UINT>(wanted.page);
  info.nPos = wanted.position;
  SetScrollInfo(window, bar, &info, TRUE);
}

void UpdateScrollBars(TextViewState& view) {
  view.firstLine = std::max(0, std::min(view.firstLine, MaxFirstLine(view)));
  view.left = std::max(0, std::min(view.left, MaxLeft(view)));
  const LONG style = GetWindowLongW(view.window, GWL_STYLE);
  if (style & WS_VSCROLL)
    SetBar(view.window, SB_VERT, {LineCount(view) - 1, RowsInView(view), view.firstLine, true},
           &view.bars[SB_VERT]);
  if (style & WS_HSCROLL)
    SetBar(view.window, SB_HORZ,
           {view.widest + 2 * kMargin - 1, static_cast<int>(Client(view).right), view.left, true},
           &view.bars[SB_HORZ]);
}

void Redraw(const TextViewState& view) { InvalidateRect(view.window, nullptr, FALSE); }

void ScrollTo(TextViewState& view, int firstLine, int left) {
  firstLine = std::max(0, std::min(firstLine, MaxFirstLine(view)));
  left = std::max(0, std::min(left, MaxLeft(view)));
  if (firstLine == view.firstLine && left == view.left) return;
  view.firstLine = firstLine;
  view.left = left;
  UpdateScrollBars(view);
  Redraw(view);
}

// Moves the cursor to `line` and scrolls it into view; the selection follows the cursor, or
// with `extend` reaches from where it began to the cursor.
void MoveCursor(TextViewState& view, int line, bool extend) {
  line = std::max(0, std::min(line, LineCount(view) - 1));
  if (!extend || view.anchor < 0) view.anchor = extend ? view.cursor : line;
  view.cursor = line;
  int first = view.firstLine;
  if (line < first) first = line;
  if (line >= first + RowsInView(view)) first = line - RowsInView(view) + 1;
  ScrollTo(view, first, view.left);
  Redraw(view);
}

void Copy(const TextViewState& view) {
  if (view.anchor < 0) return;
  const int first = std::min(view.anchor, view.cursor), last = std::max(view.anchor, view.cursor);
  const int start = view.starts[first];
  PutClipboardText(view.window,
                   view.text.Mid(start, view.starts[last] + LineLength(view, last) - start));
}

// The line under client y, clamped to the text.
int LineAt(const TextViewState& view, int y) {
  const int row = y < 0 ? -1 - (-1 - y) / view.lineHeight : y / view.lineHeight;
  return std::max(0, std::min(view.firstLine + row, LineCount(view) - 1));
}

// The lines of `area` in view, each filled to the view's width; selected lines (while the view
// has the focus, as an edit shows its selection) in the highlight colours.
void Paint(const TextViewState& view, HDC dc, const RECT& area) {
  HWND parent = GetParent(view.window);
  // The colours a read-only edit asks its parent for.
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(parent ? parent : view.window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(view.window)));
  if (!brush)
    brush = reinterpret_cast<HBRUSH>(DefWindowProcW(view.window, WM_CTLCOLORSTATIC,
                                                    reinterpret_cast<WPARAM>(dc),
                                                    reinterpret_cast<LPARAM>(view.window)));
  const COLORREF text = GetTextColor(dc), background = GetBkColor(dc);
  zq::SelectedObject selected(dc, Font(view));
  const RECT client = Client(view);
  const bool focused = GetFocus() == view.window;
  const int low = std::min(view.anchor, view.cursor), high = std::max(view.anchor, view.cursor);
  int y = 0;
  for (int line = view.firstLine; line < LineCount(view) && y < area.bottom;
       ++line, y += view.lineHeight) {
    if (y + view.lineHeight <= area.top) continue;
    const RECT row = {client.left, y, client.right, y + view.lineHeight};
    const bool highlighted = focused && view.anchor >= 0 && line >= low && line <= high;
    SetTextColor(dc, highlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
    SetBkColor(dc, highlighted ? GetSysColor(COLOR_HIGHLIGHT) : background);
    ExtTextOutW(dc, kMargin - view.left, y, ETO_OPAQUE | ETO_CLIPPED, &row, LineText(view, line),
                static_cast<UINT>(LineLength(view, line)), nullptr);
    if (focused && line == view.cursor) DrawFocusRect(dc, &row);
  }
  if (y < area.bottom) {
    const RECT rest = {client.left, std::max(y, static_cast<int>(area.top)), client.right,
                       area.bottom};
    FillRect(dc, &rest, brush);
  }
}

void PaintWindow(const TextViewState& view) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(view.window, &paint);
  Paint(view, dc, paint.rcPaint);
  EndPaint(view.window, &paint);
}

// A scroll bar's request: `bar` SB_VERT in lines, SB_HORZ in pixels (the thumb's position in
// the request's 16 bits, as the grid's: texts of the view stay far below).
void Scroll(TextViewState& view, int bar, WPARAM request) {
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(view.window, bar, &info);
  const int line = bar == SB_VERT ? 1 : view.lineHeight;
  const int page = std::max(1, static_cast<int>(info.nPage) - (bar == SB_VERT ? 0 : line));
  int position = info.nPos;
  switch (LOWORD(request)) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = info.nMax; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = HIWORD(request); break;
    default: return;
  }
  if (bar == SB_VERT)
    ScrollTo(view, position, view.left);
  else
    ScrollTo(view, view.firstLine, position);
}

void Wheel(TextViewState& view, WPARAM wParam, bool horizontal) {
  const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
  if (horizontal) {
    ScrollTo(view, view.firstLine, view.left + notches * view.lineHeight);
    return;
  }
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  const int step = lines == WHEEL_PAGESCROLL ? RowsInView(view) : static_cast<int>(lines);
  // Away from the user goes back towards the first line.
  ScrollTo(view, view.firstLine - notches * step, view.left);
}

void KeyDown(TextViewState& view, WPARAM key) {
  const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
  const int rows = RowsInView(view);
  switch (key) {
    case VK_UP: MoveCursor(view, view.cursor - 1, shift); break;
    case VK_DOWN: MoveCursor(view, view.cursor + 1, shift); break;
    case VK_PRIOR: MoveCursor(view, view.cursor - rows, shift); break;
    case VK_NEXT: MoveCursor(view, view.cursor + rows, shift); break;
    // As in an edit: Home and End go along the line, with Ctrl to the first and last lines.
    case VK_HOME:
      if (control) MoveCursor(view, 0, shift);
      else ScrollTo(view, view.firstLine, 0);
      break;
    case VK_END:
      if (control) MoveCursor(view, LineCount(view) - 1, shift);
      else ScrollTo(view, view.firstLine, MaxLeft(view));
      break;
    case VK_LEFT: ScrollTo(view, view.firstLine, view.left - view.lineHeight); break;
    case VK_RIGHT: ScrollTo(view, view.firstLine, view.left + view.lineHeight); break;
    case 'A':
      if (!control) break;
      view.anchor = 0;
      view.cursor = LineCount(view) - 1;
      Redraw(view);
      break;
    case 'C':
    case VK_INSERT:
      if (control) Copy(view);
      break;
  }
}

// WM_GETOBJECT: read-only text for the client area, the system's object for the rest.
LRESULT AccessibleObject(const TextViewState& view, WPARAM wParam, LPARAM lParam) {
  if (static_cast<LONG>(lParam) == static_cast<LONG>(OBJID_CLIENT)) {
    if (IAccessible* object = NewTextAccessible(view.window)) {
      const LRESULT answer = LresultFromObject(IID_IAccessible, wParam, object);
      object->Release();
      return answer;
    }
  }
  return DefWindowProcW(view.window, WM_GETOBJECT, wParam, lParam);
}

// The answer to one message of the view, or none to leave it to the default handling.
std::optional<LRESULT> ViewMessage(TextViewState& view, UINT message, WPARAM wParam,
                                   LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT:
      TakeText(view, reinterpret_cast<const wchar_t*>(lParam));
      view.firstLine = view.left = view.cursor = 0;
      view.anchor = -1;
      UpdateScrollBars(view);
      Redraw(view);
      NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, view.window, OBJID_CLIENT, CHILDID_SELF);
      return TRUE;
    case WM_GETTEXT:
      return CopyText(view.text, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return view.text.GetLength();
    case WM_SETFONT:
      view.font = reinterpret_cast<HFONT>(wParam);
      TakeText(view, CString(view.text));
      UpdateScrollBars(view);
      if (lParam) Redraw(view);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(view.font);
    case EM_GETLINECOUNT:
      return LineCount(view);
    case EM_GETFIRSTVISIBLELINE:
      return view.firstLine;
    case WM_PAINT:
      PaintWindow(view);
      return 0;
    case WM_PRINTCLIENT:
      Paint(view, reinterpret_cast<HDC>(wParam), Client(view));
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      UpdateScrollBars(view);
      Redraw(view);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Redraw(view);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
      SetFocus(view.window);
      SetCapture(view.window);
      MoveCursor(view, LineAt(view, static_cast<short>(HIWORD(lParam))),
                 (wParam & MK_SHIFT) != 0);
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == view.window && (wParam & MK_LBUTTON))
        MoveCursor(view, LineAt(view, static_cast<short>(HIWORD(lParam))), true);
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == view.window) ReleaseCapture();
      return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      Wheel(view, wParam, message == WM_MOUSEHWHEEL);
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      Scroll(view, message == WM_VSCROLL ? SB_VERT : SB_HORZ, wParam);
      return 0;
    case WM_KEYDOWN:
      KeyDown(view, wParam);
      return 0;
    case WM_COPY:
      Copy(view);
      return 0;
    case WM_GETOBJECT:
      return AccessibleObject(view, wParam, lParam);
  }
  return std::nullopt;
}

// The view's window: each view that a pane's template places makes its own.
class TextViewWindow : public CWnd {
 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message == WM_NCCREATE) {
      m_view.window = m_hWnd;
      const wchar_t* title = reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpszName;
      TakeText(m_view, title && !IS_INTRESOURCE(title) ? title : L"");
    }
    const std::optional<LRESULT> answer = ViewMessage(m_view, message, wParam, lParam);
    if (!answer) return FALSE;
    *result = *answer;
    return TRUE;
  }
  void PostNcDestroy() override { delete this; }

 private:
  TextViewState m_view;
};

}  // namespace

BOOL RegisterTextView() {
  return CWnd::RegisterSelfMadeClass<TextViewWindow>(kTextViewClass, nullptr);
}
