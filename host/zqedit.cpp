// zqedit: the editor host, a command-line editor over the library.
#include <windows.h>

#include <cwchar>

#include "host/console.h"
#include "host/demo.h"
#include "host/terminal_app.h"

namespace {

void Usage() {
  Print(L"usage: zqedit [--ask] demo   walk through what the library offers\n"
        L"       zqedit help           this text\n"
        L"With --ask, message boxes are answered from standard input; without it, with their\n"
        L"first button.\n");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int first = 1;
  bool ask = argc > first && wcscmp(argv[first], L"--ask") == 0;
  if (ask) ++first;
  TerminalApp app(ask);
  const wchar_t* command = argc > first ? argv[first] : L"help";
  if (wcscmp(command, L"demo") == 0) return RunDemo();
  Usage();
  return wcscmp(command, L"help") == 0 ? 0 : 2;
}
