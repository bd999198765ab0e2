// zqdemo: the demonstration of the library as the editor uses it, then its window walked
// through; "./zq demo" runs it beside the subsystem manager's stand-in.
#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "host/demo.h"
#include "host/terminal_app.h"

int wmain(int argc, wchar_t** argv) {
  // One write per Print, as in zqedit: under Wine each write is a round trip to the server.
  setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
  // The library's message boxes are answered as a terminal command's are: with their first
  // button, or from standard input with --ask.
  const bool ask = argc == 2 && wcscmp(argv[1], L"--ask") == 0;
  if (argc > 1 && !ask) {
    fwprintf(stderr, L"usage: zqdemo [--ask]\n");
    return 2;
  }
  TerminalApp app(ask);
  return RunDemo();
}
