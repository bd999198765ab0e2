// zqedit: the editor host: its window over the library, and its terminal commands.
#include <windows.h>

#include <cstdio>

#include "host/cli.h"
#include "host/commands.h"
#include "host/gui/editor_window.h"
#include "host/terminal_app.h"

int wmain(int argc, wchar_t** argv) {
  // Unbuffered, the C runtime writes standard output a character at a time, and under Wine each
  // write is a round trip to the server: the output goes out in one write per Print instead.
  setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
  const CommandLine line = ReadCommandLine(argc - 1, argv + 1);
  if (line.help || (!line.words.empty() && line.words[0] == L"help")) {
    PrintUsage(stdout);
    return kExitOk;
  }
  // No command at all is what a double click or a plain start does: the window.
  if (line.words.empty() && line.options == 0 && line.unknownOption.empty())
    return RunEditorWindow();
  if (!line.words.empty() && line.words[0] == L"gui") {
    if (line.words.size() == 1 && line.options == 0) return RunEditorWindow();
    return UsageFail(line.Json(), L"gui takes no arguments");
  }
  if (line.words.empty()) return UsageFail(line.Json(), L"a command is needed");
  TerminalApp app(line.ask);
  return RunCommand(line);
}
