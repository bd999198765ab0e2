// zqedit: the editor host, a command-line editor over the library.
#include <windows.h>

#include <cwchar>

#include "host/commands.h"
#include "host/terminal_app.h"

int wmain(int argc, wchar_t** argv) {
  int first = 1;
  bool ask = argc > first && wcscmp(argv[first], L"--ask") == 0;
  if (ask) ++first;
  TerminalApp app(ask);
  if (argc <= first || wcscmp(argv[first], L"help") == 0) {
    PrintUsage();
    return argc <= first ? 2 : 0;
  }
  return RunCommand(argv[first], argc - first - 1, argv + first + 1);
}
