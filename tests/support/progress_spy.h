// ProgressSpy: watches the progress dialogs of the test's thread through a window-procedure hook,
// recording captions, bar ranges and steps, and presses Cancel at a chosen step.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

// While alive, sees every message sent to a window of this thread before the window does. Only
// one spy may live at a time.
class ProgressSpy {
 public:
  ProgressSpy();
  ~ProgressSpy();
  ProgressSpy(const ProgressSpy&) = delete;
  ProgressSpy& operator=(const ProgressSpy&) = delete;

  // True when the hook could be installed.
  bool Active() const { return m_hook != nullptr; }
  // When a bar takes its step number `step` (counting from 1), Cancel of its dialog is clicked
  // first, as a user's click delivered at that moment would be.
  void CancelAtStep(int step) { m_cancelAtStep = step; }

  std::vector<std::wstring> captions;            // every caption set on a dialog, in order
  std::vector<std::pair<int, int>> ranges;       // every range set on a bar (16-bit form)
  int steps = 0;                                 // steps taken by any bar
  int dialogsCreated = 0;                        // dialog windows initialised
  int dialogsDestroyed = 0;                      // dialog windows destroyed

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
  void Seen(const CWPSTRUCT& message);

  HHOOK m_hook;
  int m_cancelAtStep = 0;
};
