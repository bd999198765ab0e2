// CProgressCtrl: the framework's handle on a "msctls_progress32" progress bar.
#pragma once

#include <windows.h>

#include "framework/cwnd.h"
#include "framework/framework_export.h"

// Talks to the real common-controls progress bar bound to m_hWnd (usually through DDX_Control).
// Without a bound window every operation answers 0 and sends nothing.
class FRAMEWORK_API CProgressCtrl : public CWnd {
 public:
  CProgressCtrl();

  // Sets the range with the classic 16-bit range message: each bound travels in 16 bits, so a
  // bound above 32767 arrives as it is cut to a short (70000 becomes 4464).
  void SetRange(short lower, short upper);
  // The current range, read back from the control; both outputs untouched when unbound.
  void GetRange(int& lower, int& upper) const;
  // Moves the bar to `pos`; answers the previous position.
  int SetPos(int pos);
  int GetPos() const;
  // Sets the increment used by StepIt; answers the previous one.
  int SetStep(int step);
  // Advances by the step (past the upper bound the control starts over); answers the previous
  // position.
  int StepIt();
};
