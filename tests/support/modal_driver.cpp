// ModalDriver: the thread timer that reaches into a running modal loop.
#include "tests/support/modal_driver.h"

#include <gtest/gtest.h>

namespace {

// A thread timer ticks every 50 ms and is dispatched by whichever message loop the thread is
// running, including a modal one. Each tick looks for a dialog until one is found, runs the action
// on it once, and from then on only watches for a dialog that stays open. The timer callback
// carries no user pointer, so it reaches the driver through this global.
ModalDriver* g_driver;

BOOL CALLBACK TakeDialog(HWND window, LPARAM found) {
  wchar_t className[16] = L"";
  GetClassNameW(window, className, 16);
  if (wcscmp(className, L"#32770") != 0 || !IsWindowVisible(window) || !IsWindowEnabled(window))
    return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  // FALSE stops the enumeration, so the first match is kept.
  return FALSE;
}

}  // namespace

ModalDriver::ModalDriver(std::function<void(HWND)> action)
    : m_action(std::move(action)), m_timer(SetTimer(nullptr, 0, 50, OnTimer)) {
  g_driver = this;
}

ModalDriver::~ModalDriver() {
  KillTimer(nullptr, m_timer);
  g_driver = nullptr;
}

void CALLBACK ModalDriver::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  ModalDriver* self = g_driver;
  if (!self || id != self->m_timer) return;
  if (!self->m_ran) {
    self->m_dialog = FindThreadDialog();
    if (!self->m_dialog) return;
    // Set before the action runs: the action may pump messages, and a tick arriving then must not
    // start it a second time.
    self->m_ran = true;
    self->m_ranAt = GetTickCount();
    self->m_action(self->m_dialog);
    return;
  }
  if (IsWindow(self->m_dialog) && GetTickCount() - self->m_ranAt > 5000) {
    ADD_FAILURE() << "the dialog was still open five seconds after the driver's action";
    PostMessageW(self->m_dialog, WM_COMMAND, IDCANCEL, 0);
    // Restarting the clock spaces the attempts: a dialog that ignores IDCANCEL gets another
    // failure and another cancel after five more seconds.
    self->m_ranAt = GetTickCount();
  }
}

HWND FindThreadDialog() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), TakeDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

void PressButton(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  EXPECT_NE(nullptr, button) << "no button " << id;
  if (button) SendMessageW(button, BM_CLICK, 0, 0);
}

CString ControlText(HWND dialog, int id) {
  CString text;
  HWND control = GetDlgItem(dialog, id);
  if (!control) return text;
  int length = GetWindowTextLengthW(control);
  // The count passed to GetWindowTextW includes the terminating null, hence length + 1.
  int copied = GetWindowTextW(control, text.GetBuffer(length), length + 1);
  text.ReleaseBuffer(copied);
  return text;
}
