#include "tests/support/plain_window.h"

HWND MakePlainWindow(const wchar_t* className, const wchar_t* title, int width, int height) {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = className;
  // A second registration of the class fails and leaves the first one, which is the same.
  RegisterClassW(&windowClass);
  return CreateWindowExW(0, className, title, WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
}
