// The benchmark's scratch folder.
#include "bench/scratch_dir.h"

#include <windows.h>

#include <cwchar>

// Claims a folder by trying numbered names until CreateDirectoryW succeeds, which it does only for
// a name not yet taken, and leaves the path empty on failure so that the destructor does nothing.
ScratchDir::ScratchDir() {
  wchar_t temp[MAX_PATH];
  const DWORD length = GetTempPathW(MAX_PATH, temp);
  if (length == 0 || length >= MAX_PATH) return;
  for (int attempt = 0; attempt < 100; ++attempt) {
    wchar_t name[MAX_PATH + 40];
    swprintf(name, sizeof name / sizeof name[0], L"%szqbench-%lu-%d", temp,
             GetCurrentProcessId(), attempt);
    if (CreateDirectoryW(name, nullptr)) {
      m_path = name;
      return;
    }
  }
}

ScratchDir::~ScratchDir() {
  if (m_path.empty()) return;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((m_path + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileW((m_path + L"\\" + found.cFileName).c_str());
      }
    } while (FindNextFileW(search, &found));
    // The search is closed first, since its open handle could keep the folder from being removed.
    FindClose(search);
  }
  RemoveDirectoryW(m_path.c_str());
}
