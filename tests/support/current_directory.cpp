// CurrentDirectory: setting and restoring the process's current directory.
#include "tests/support/current_directory.h"

#include <windows.h>

CurrentDirectory::CurrentDirectory(const std::wstring& folder) {
  wchar_t previous[MAX_PATH] = L"";
  GetCurrentDirectoryW(MAX_PATH, previous);
  m_previous = previous;
  SetCurrentDirectoryW(folder.c_str());
}

CurrentDirectory::~CurrentDirectory() { SetCurrentDirectoryW(m_previous.c_str()); }
