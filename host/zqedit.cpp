// zqedit: the editor host, a command-line editor over the library.
#include <windows.h>

#include <cwchar>

#include "host/console.h"
#include "host/demo.h"
#include "host/terminal_app.h"

namespace {

void Usage() {
  Print(L"usage: zqedit demo     walk through what the library offers\n"
        L"       zqedit help     this text\n");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  TerminalApp app;
  const wchar_t* command = argc > 1 ? argv[1] : L"help";
  if (wcscmp(command, L"demo") == 0) return RunDemo();
  Usage();
  return wcscmp(command, L"help") == 0 ? 0 : 2;
}
