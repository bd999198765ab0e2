// Control helpers over plain Win32.
#include "host/gui/ui_controls.h"

#include <commctrl.h>

#include <algorithm>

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
  MoveWindow(control, x, y, std::max(0, width), std::max(0, height), TRUE);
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
