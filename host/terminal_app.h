// TerminalApp: the host's application object, which shows message boxes on the terminal.
#pragma once

#include "framework/cwinapp.h"

// Prints every message box with its buttons. When standard input is a terminal it asks which
// button to press; otherwise it answers with the box's first button (OK, Yes, Abort, Retry).
class TerminalApp : public CWinApp {
 public:
  TerminalApp();
  int DoMessageBox(const wchar_t* text, UINT type, UINT helpId) override;
};
