// ModalDriver: acts on a modal dialog or message box from inside its message loop, so a test can
// run DoModal or a real message box and still type, read and press buttons.
#pragma once

#include <windows.h>

#include <functional>

#include "framework/cstring.h"

// Arms a thread timer that, once a modal loop of this thread shows a dialog, runs `action` on
// the topmost visible, enabled dialog window of the thread. The action is expected to end the
// dialog (e.g. PressButton); if the dialog is still open five seconds later it is closed with
// IDCANCEL and the test fails. One driver at a time; disarmed when destroyed.
class ModalDriver {
 public:
  explicit ModalDriver(std::function<void(HWND dialog)> action);
  ModalDriver(const ModalDriver&) = delete;
  ModalDriver& operator=(const ModalDriver&) = delete;
  ~ModalDriver();

  // Whether the action has run.
  bool Ran() const { return m_ran; }

 private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);

  std::function<void(HWND)> m_action;
  UINT_PTR m_timer;
  HWND m_dialog = nullptr;
  DWORD m_ranAt = 0;
  bool m_ran = false;
};

// The topmost visible, enabled dialog window ("#32770") of this thread, or null.
HWND FindThreadDialog();

// Clicks button `id` of `dialog` as the user would (BM_CLICK).
void PressButton(HWND dialog, int id);

// The text of control `id` of `dialog`.
CString ControlText(HWND dialog, int id);
