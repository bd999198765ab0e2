// Control helpers over plain Win32.
#include "host/gui/ui_controls.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>

#include "common/win32_owners.h"

namespace {

// Creates, places, fills and measures plain Win32 controls for the GUI. Controls are made with a
// shared message font, which is built once and kept, and can then be moved to their real place.
// Text and position are compared with what the window already has, so that an unchanged control is
// mostly left alone. The measuring helpers select a font into the window's DC first, since the
// result depends on it.
LOGFONTW MessageFont() {
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof(metrics);
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
    return metrics.lfMessageFont;
  // Reached when the system will not tell its metrics: the stock GUI font's description stands in.
  LOGFONTW font = {};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  return font;
}

struct Found {
  int id;
  HWND window;
};

// Returning FALSE ends the enumeration, so the first window with the id wins.
BOOL CALLBACK TakeIfId(HWND window, LPARAM found) {
  auto* search = reinterpret_cast<Found*>(found);
  if (GetDlgCtrlID(window) != search->id) return TRUE;
  search->window = window;
  return FALSE;
}

}  // namespace

HFONT UiFont() {
  // Created on the first call and shared from then on, so callers must not delete it. A later
  // change of the system's message font is not picked up.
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
  // For a child window the menu parameter carries the control's id. The 10 by 10 box is only a
  // starting size.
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
  // GetWindowRect answers in screen coordinates, while x and y are relative to the parent's client
  // area, so both corners are converted before comparing.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&now), 2);
  if (now.left == x && now.top == y && now.right - now.left == width &&
      now.bottom - now.top == height)
    return;
  MoveWindow(control, x, y, width, height, TRUE);
}

void SetTextIfChanged(HWND window, const wchar_t* text) {
  DWORD start = 0, end = 0;
  SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  // An edit with a selection or a moved caret is rewritten even when its text is the same, which
  // puts the caret back at the start. A window that ignores EM_GETSEL leaves both at 0, and the
  // text alone decides.
  if (start != 0 || end != 0 || WindowText(window) != text) SetWindowTextW(window, text);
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

// `room` counts the terminator, as in WM_GETTEXT: "Hello" with room 4 copies min(5, 3) = 3
// characters, "Hel", then the null, and answers 3.
LRESULT CopyText(const CString& text, WPARAM room, LPARAM buffer) {
  wchar_t* out = reinterpret_cast<wchar_t*>(buffer);
  if (!out || room == 0) return 0;
  const int length = std::min(text.GetLength(), static_cast<int>(room) - 1);
  std::copy_n(static_cast<const wchar_t*>(text), length, out);
  out[length] = L'\0';
  return length;
}

CString WindowText(HWND window) {
  CString text;
  const int length = GetWindowTextLengthW(window);
  const int copied = GetWindowTextW(window, text.GetBuffer(length), length + 1);
  // The reported length may exceed the real one, so the string is cut to what was copied.
  text.ReleaseBuffer(copied);
  return text;
}

// Searches nested children too, not just direct ones; null when none has the id.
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
  // Column 0 inserts a new row and the other columns fill an existing one, so column 0 must come
  // first, once for each row. A repeat would insert another row and push the later ones down.
  if (column == 0) {
    ListView_InsertItem(list, &cell);
  } else {
    ListView_SetItem(list, &cell);
  }
}
