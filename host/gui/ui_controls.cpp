// Control helpers over plain Win32.
#include "host/gui/ui_controls.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "common/win32_owners.h"

namespace {

LOGFONTW MessageFont() {
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof(metrics);
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
    return metrics.lfMessageFont;
  LOGFONTW font = {};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  return font;
}

struct Found {
  int id;
  HWND window;
};

BOOL CALLBACK TakeIfId(HWND window, LPARAM found) {
  auto* search = reinterpret_cast<Found*>(found);
  if (GetDlgCtrlID(window) != search->id) return TRUE;
  search->window = window;
  return FALSE;
}

// What a window's scroll bars show: their ranges, positions, states and whether they are there.
struct ScrollBars {
  SCROLLINFO info[2];
  DWORD states[2][CCHILDREN_SCROLLBAR + 1];
  LONG style;

  explicit ScrollBars(HWND window) : info{}, states{}, style(0) {
    const int bars[2] = {SB_HORZ, SB_VERT};
    const LONG objects[2] = {OBJID_HSCROLL, OBJID_VSCROLL};
    for (int b = 0; b < 2; ++b) {
      info[b].cbSize = sizeof(SCROLLINFO);
      info[b].fMask = SIF_ALL;
      GetScrollInfo(window, bars[b], &info[b]);
      SCROLLBARINFO bar = {};
      bar.cbSize = sizeof(bar);
      if (GetScrollBarInfo(window, objects[b], &bar))
        std::copy(std::begin(bar.rgstate), std::end(bar.rgstate), states[b]);
    }
    style = GetWindowLongW(window, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL);
  }
  bool operator==(const ScrollBars& other) const {
    for (int b = 0; b < 2; ++b) {
      const SCROLLINFO &mine = info[b], &theirs = other.info[b];
      if (mine.nMin != theirs.nMin || mine.nMax != theirs.nMax || mine.nPage != theirs.nPage ||
          mine.nPos != theirs.nPos ||
          !std::equal(std::begin(states[b]), std::end(states[b]), other.states[b]))
        return false;
    }
    return style == other.style;
  }
};

}  // namespace

HFONT UiFont() {
  static const HFONT font = [] {
    LOGFONTW face = MessageFont();
    return CreateFontIndirectW(&face);
  }();
  return font;
}

HFONT UiBoldFont() {
  static const HFONT font = [] {
    LOGFONTW face = MessageFont();
    face.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&face);
  }();
  return font;
}

HWND MakeControl(HWND parent, const wchar_t* windowClass, const wchar_t* text, DWORD style,
                 int id, DWORD exStyle) {
  HWND control = CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, 0, 0,
                                 10, 10, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
  if (control) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont()), FALSE);
  return control;
}

void Place(HWND control, int x, int y, int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  // Moved to where it is, a control is still repainted whole (under Wine with its scroll bars).
  RECT now;
  GetWindowRect(control, &now);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&now), 2);
  if (now.left == x && now.top == y && now.right - now.left == width &&
      now.bottom - now.top == height)
    return;
  MoveWindow(control, x, y, width, height, TRUE);
}

void SetEditText(HWND edit, const wchar_t* text) {
  if (!IsWindowVisible(edit) || GetFocus() == edit) {
    SetWindowTextW(edit, text);
    return;
  }
  RedrawWindow(edit, nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);
  const ScrollBars before(edit);
  // The default handling, not the edit's own: it takes the window's drawing away altogether.
  DefWindowProcW(edit, WM_SETREDRAW, FALSE, 0);
  SetWindowTextW(edit, text);
  DefWindowProcW(edit, WM_SETREDRAW, TRUE, 0);
  const bool barsChanged = !(ScrollBars(edit) == before);
  RedrawWindow(edit, nullptr, nullptr, RDW_VALIDATE | RDW_NOFRAME | RDW_NOCHILDREN);
  RedrawWindow(edit, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN | (barsChanged ? RDW_FRAME : 0));
}

SIZE TextExtent(HWND window, HFONT font, const wchar_t* text) {
  if (!font) font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  zq::WindowDc dc(window);
  zq::SelectedObject selected(dc.get(), font);
  SIZE size = {0, 0};
  GetTextExtentPoint32W(dc.get(), text, static_cast<int>(wcslen(text)), &size);
  return size;
}

int LineHeight(HWND window) {
  zq::WindowDc dc(window);
  zq::SelectedObject selected(dc.get(),
                              reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc.get(), &metrics);
  return metrics.tmHeight;
}

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

CString WindowText(HWND window) {
  CString text;
  const int length = GetWindowTextLengthW(window);
  const int copied = GetWindowTextW(window, text.GetBuffer(length), length + 1);
  text.ReleaseBuffer(copied);
  return text;
}

HWND FindDescendant(HWND ancestor, int id) {
  Found found = {id, nullptr};
  EnumChildWindows(ancestor, TakeIfId, reinterpret_cast<LPARAM>(&found));
  return found.window;
}

void SetListCell(HWND list, int row, int column, const wchar_t* text) {
  LVITEMW cell = {};
  cell.mask = LVIF_TEXT;
  cell.iItem = row;
  cell.iSubItem = column;
  cell.pszText = const_cast<wchar_t*>(text);
  if (column == 0) {
    ListView_InsertItem(list, &cell);
  } else {
    ListView_SetItem(list, &cell);
  }
}
