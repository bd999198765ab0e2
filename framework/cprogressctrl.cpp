// CProgressCtrl: the progress bar's messages.
#include "framework/cprogressctrl.h"

#include <commctrl.h>

// Each operation becomes one PBM_ message through the inherited SendMessage; range, position and
// step live in the control, with no copy here.
CProgressCtrl::CProgressCtrl() = default;

void CProgressCtrl::SetRange(short lower, short upper) {
  // The lower bound takes the low word: 0 and 100 pack to 0x00640000.
  SendMessage(PBM_SETRANGE, 0, MAKELPARAM(lower, upper));
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
  // Otherwise the zeroed range below would overwrite both outputs with 0.
  if (!m_hWnd) return;
  PBRANGE range = {};
  SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
  lower = range.iLow;
  upper = range.iHigh;
}

int CProgressCtrl::SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, pos)); }

int CProgressCtrl::GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }

int CProgressCtrl::SetStep(int step) { return static_cast<int>(SendMessage(PBM_SETSTEP, step)); }

int CProgressCtrl::StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
