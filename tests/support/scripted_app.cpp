// ScriptedApp: recording and answering message boxes.
#include "tests/support/scripted_app.h"

// Records each message box request in `boxes` and returns the next queued answer, or the default
// once the queue is empty.
ScriptedApp::ScriptedApp(int defaultAnswer) : CWinApp(L"test"), m_defaultAnswer(defaultAnswer) {}

void ScriptedApp::Answer(std::initializer_list<int> answers) {
  m_answers.insert(m_answers.end(), answers.begin(), answers.end());
}

int ScriptedApp::DoMessageBox(const wchar_t* text, UINT type, UINT helpId) {
  boxes.push_back(Box{CString(text), type, helpId});
  // The box is already recorded when the callback runs, and the answer is picked afterwards, so
  // the callback can still queue one.
  if (whileShown) whileShown(boxes.back().text);
  if (m_answers.empty()) return m_defaultAnswer;
  int answer = m_answers.front();
  m_answers.pop_front();
  return answer;
}
