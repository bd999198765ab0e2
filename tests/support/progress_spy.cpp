// ProgressSpy: the WH_CALLWNDPROC hook behind the spy.
#include "tests/support/progress_spy.h"

#include <commctrl.h>

namespace {

// Records messages sent to the windows of one thread. The constructor installs the hook and
// publishes the object here, because a hook procedure receives no pointer of its own; Hook passes
// each message to Seen, which files it in the public lists and counters. The destructor removes
// the hook before it clears the pointer.
ProgressSpy* gSpy = nullptr;

// True for a window of the dialog class.
bool IsDialog(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  return lstrcmpW(name, L"#32770") == 0;
}

}  // namespace

ProgressSpy::ProgressSpy()
    : m_hook(SetWindowsHookExW(WH_CALLWNDPROC, &ProgressSpy::Hook, nullptr,
                               GetCurrentThreadId())) {
  gSpy = this;
}

ProgressSpy::~ProgressSpy() {
  if (m_hook) UnhookWindowsHookEx(m_hook);
  gSpy = nullptr;
}

LRESULT CALLBACK ProgressSpy::Hook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && gSpy != nullptr) gSpy->Seen(*reinterpret_cast<CWPSTRUCT*>(lParam));
  // Passed on in every case, so that other hooks in the chain still run.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void ProgressSpy::Seen(const CWPSTRUCT& message) {
  switch (message.message) {
    case WM_SETTEXT:
      if (IsDialog(message.hwnd) && message.lParam != 0)
        captions.push_back(reinterpret_cast<const wchar_t*>(message.lParam));
      break;
    case WM_INITDIALOG:
      ++dialogsCreated;
      break;
    case WM_DESTROY:
      if (IsDialog(message.hwnd)) ++dialogsDestroyed;
      break;
    case PBM_SETRANGE:
      // The low word is the minimum and the high word the maximum; the cast to short keeps the
      // sign, so 0xFFFF is recorded as -1.
      ranges.emplace_back(static_cast<short>(LOWORD(message.lParam)),
                          static_cast<short>(HIWORD(message.lParam)));
      break;
    case PBM_STEPIT:
      // Counting comes first, so the first step is 1 and the default of 0 never matches.
      if (++steps == m_cancelAtStep) {
        HWND dialog = GetParent(message.hwnd);
        // SendMessageW returns only after the dialog has handled the click, so Cancel takes effect
        // before the bar receives this step.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      }
      break;
    default:
      break;
  }
}
