// TerminalApp: the host's application object, which shows message boxes on the terminal.
#pragma once

#include "framework/cwinapp.h"

// Prints every message box with its buttons on standard error. With `ask` it reads the button to
// press from standard input, and the end of input presses the last button (Cancel, No, Ignore;
// OK for a box that has only OK); otherwise it answers with the box's first button (OK, Yes,
// Abort, Retry), so that unattended runs go on.
class TerminalApp : public CWinApp {
 public:
  explicit TerminalApp(bool ask);
  int DoMessageBox(const wchar_t* text, UINT type, UINT helpId) override;

 private:
  bool m_ask;
};
