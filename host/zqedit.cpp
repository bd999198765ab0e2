// zqedit: the editor host: its window over the library, and its terminal commands.
#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "host/commands.h"
#include "host/gui/editor_window.h"
#include "host/terminal_app.h"

namespace {

bool IsHelp(const wchar_t* word) {
  return wcscmp(word, L"--help") == 0 || wcscmp(word, L"-h") == 0 || wcscmp(word, L"help") == 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int first = 1;
  const bool ask = argc > first && wcscmp(argv[first], L"--ask") == 0;
  if (ask) ++first;
  // No command at all is what a double click or a plain start does: the window.
  if (argc <= first) return RunEditorWindow();
  if (IsHelp(argv[first])) {
    PrintUsage(stdout);
    return 0;
  }
  if (wcscmp(argv[first], L"gui") == 0) {
    if (argc == first + 1) return RunEditorWindow();
    PrintUsage(stderr);
    return 2;
  }
  TerminalApp app(ask);
  return RunCommand(argv[first], argc - first - 1, argv + first + 1);
}
