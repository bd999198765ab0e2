// The host's message boxes, shown and answered on the terminal.
#include "host/terminal_app.h"

#include <cstdio>
#include <cwchar>

#include "host/console.h"

namespace {

struct Button {
  int id;
  const wchar_t* label;
};

// The buttons of an MB_ button style, first button first; `count` gets how many.
const Button* ButtonsOf(UINT type, int* count) {
  static const Button ok[] = {{IDOK, L"OK"}};
  static const Button okCancel[] = {{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}};
  static const Button abortRetryIgnore[] = {{IDABORT, L"Abort"}, {IDRETRY, L"Retry"}, {IDIGNORE, L"Ignore"}};
  static const Button yesNoCancel[] = {{IDYES, L"Yes"}, {IDNO, L"No"}, {IDCANCEL, L"Cancel"}};
  static const Button yesNo[] = {{IDYES, L"Yes"}, {IDNO, L"No"}};
  static const Button retryCancel[] = {{IDRETRY, L"Retry"}, {IDCANCEL, L"Cancel"}};
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: *count = 2; return okCancel;
    case MB_ABORTRETRYIGNORE: *count = 3; return abortRetryIgnore;
    case MB_YESNOCANCEL: *count = 3; return yesNoCancel;
    case MB_YESNO: *count = 2; return yesNo;
    case MB_RETRYCANCEL: *count = 2; return retryCancel;
    default: *count = 1; return ok;
  }
}

}  // namespace

TerminalApp::TerminalApp(bool ask) : CWinApp(L"zqedit"), m_ask(ask) {}

int TerminalApp::DoMessageBox(const wchar_t* text, UINT type, UINT /*helpId*/) {
  int count = 0;
  const Button* buttons = ButtonsOf(type, &count);
  // A box is no result of the command: it goes where errors and prompts go.
  PrintTo(stderr, L"  [message box] %s\n  [buttons]", text ? text : L"");
  for (int i = 0; i < count; ++i) PrintTo(stderr, L" %d=%s", i + 1, buttons[i].label);
  PrintTo(stderr, L"\n");
  if (!m_ask) {
    PrintTo(stderr, L"  [answered] %s\n", buttons[0].label);
    return buttons[0].id;
  }
  for (;;) {
    PrintTo(stderr, L"  press 1..%d: ", count);
    wchar_t line[32];
    if (!fgetws(line, 32, stdin)) {
      // Nobody is left to answer: the most cautious button (Cancel, No, Ignore), never OK.
      PrintTo(stderr, L"\n  [answered at the end of input] %s\n", buttons[count - 1].label);
      return buttons[count - 1].id;
    }
    int choice = static_cast<int>(wcstol(line, nullptr, 10));
    if (choice >= 1 && choice <= count) return buttons[choice - 1].id;
  }
}
