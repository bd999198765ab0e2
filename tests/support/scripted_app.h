// ScriptedApp: an application object for tests that records every message box and answers it
// from a script instead of showing it.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <vector>

#include "framework/cstring.h"
#include "framework/cwinapp.h"

// While alive it is the current application (AfxGetApp), so every AfxMessageBox of the process
// lands here.
class ScriptedApp : public CWinApp {
 public:
  struct Box {
    CString text;
    UINT type;    // MB_ buttons and icon flags
    UINT helpId;
  };

  // Boxes without a scripted answer are answered with `defaultAnswer`.
  explicit ScriptedApp(int defaultAnswer = IDOK);

  // Queues the answers of the next boxes, in order.
  void Answer(std::initializer_list<int> answers);

  // Records the box and answers the next scripted result, else the default.
  int DoMessageBox(const wchar_t* text, UINT type, UINT helpId) override;

  // Every box shown so far, in order.
  std::vector<Box> boxes;

  // When set, runs with each box's text while the box is open, before it is answered: what
  // another program may do while the user reads it.
  std::function<void(const CString& text)> whileShown;

 private:
  std::deque<int> m_answers;
  int m_defaultAnswer;
};
