// Starting regedit or reg from a test and waiting for it.
#include "tests/siblings/plugin-support/wine_tool.h"

#include <vector>

// Looks for the program in the Windows folder first and falls back to the system folder, starts it
// by its quoted full path and waits for it. A failed start, a run longer than 60 seconds and an
// unreadable exit code all come back as -1.
long RunWindowsTool(const wchar_t* program, const std::wstring& arguments) {
  wchar_t folder[MAX_PATH] = L"";
  std::wstring path;
  if (GetWindowsDirectoryW(folder, MAX_PATH)) {
    path = std::wstring(folder) + L"\\" + program;
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) path.clear();
  }
  if (path.empty() && GetSystemDirectoryW(folder, MAX_PATH)) {
    path = std::wstring(folder) + L"\\" + program;
  }
  std::wstring line = L"\"" + path + L"\" " + arguments;
  // CreateProcessW may write into its command line, so it gets a writable, null-terminated copy.
  std::vector<wchar_t> command(line.begin(), line.end());
  command.push_back(L'\0');
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return -1;
  }
  CloseHandle(process.hThread);
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(process.hProcess, &code)) {
    TerminateProcess(process.hProcess, 1);
    code = static_cast<DWORD>(-1);
  }
  CloseHandle(process.hProcess);
  return static_cast<long>(code);
}
