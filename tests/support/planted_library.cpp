// Planted load-marker copies and the files that modules came from.
#include "tests/support/planted_library.h"

std::wstring TestProgramFolder() {
  wchar_t exe[MAX_PATH] = L"";
  DWORD length = GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring path(exe, length);
  return path.substr(0, path.find_last_of(L'\\'));
}

bool PlantLoadMarker(const std::wstring& folder, const std::wstring& name) {
  // ZQ_LOAD_MARKER: the library's path relative to the output folder (set by the build).
  const std::wstring marker = TestProgramFolder() + L"\\" + ZQ_LOAD_MARKER;
  return CopyFileW(marker.c_str(), (folder + L"\\" + name).c_str(), FALSE) != 0;
}

bool WasLoaded(const std::wstring& path) {
  return GetFileAttributesW((path + L".loaded").c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring ModulePath(HMODULE module) {
  if (!module) return L"(not loaded)";
  wchar_t path[MAX_PATH] = L"";
  DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  return std::wstring(path, length);
}
