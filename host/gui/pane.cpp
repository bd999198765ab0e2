// Pane: its window class and the routing of its messages to the derived object.
#include "host/gui/pane.h"

namespace {

constexpr wchar_t kPaneClass[] = L"ZqPane";

}  // namespace

Pane::~Pane() {
  if (m_hWnd) ::DestroyWindow(m_hWnd);
}

bool Pane::Create(HWND parent, int id) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW existing;
  if (!GetClassInfoW(instance, kPaneClass, &existing)) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = PaneProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kPaneClass;
    if (!RegisterClassW(&windowClass)) return false;
  }
  HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, kPaneClass, L"",
                                WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 10, 10, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
  if (!window) return false;
  CreateControls();
  return true;
}

void Pane::PlaceIn(const RECT& area) {
  if (!m_hWnd) return;
  MoveWindow(m_hWnd, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

bool Pane::OnCommand(int, int, HWND) { return false; }

LRESULT Pane::OnNotify(const NMHDR&) { return 0; }

LRESULT Pane::OnAppMessage(UINT, WPARAM, LPARAM, bool* handled) {
  *handled = false;
  return 0;
}

LRESULT CALLBACK Pane::PaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* pane = static_cast<Pane*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pane));
    pane->Attach(window);
  }
  auto* pane = reinterpret_cast<Pane*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!pane) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      pane->OnWindowGone();
      break;
    case WM_SIZE:
      pane->Layout(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_COMMAND:
      if (pane->OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)))
        return 0;
      break;
    case WM_NOTIFY:
      return pane->OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    default:
      if (message >= WM_APP) {
        bool handled = false;
        LRESULT result = pane->OnAppMessage(message, wParam, lParam, &handled);
        if (handled) return result;
      }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
