// Paths of the output folder's libraries and components bound to them.
#include "tests/components/output_libraries.h"

#include <windows.h>

CString OutputLibraryPath(const wchar_t* file) {
  wchar_t exe[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, exe, MAX_PATH);
  CString folder(exe, static_cast<int>(length));
  // Keeps the last backslash: for C:\out\t.exe it is at index 6, and Left(7) gives C:\out\.
  folder = folder.Left(folder.ReverseFind(L'\\') + 1);
#ifdef ZQ_TESTS_IN_SUBFOLDER
  // The diagnostic tests run one folder below the output folder.
  folder += L"..\\";
#endif
  wchar_t full[MAX_PATH];
  // Folds any ".." so that the text is a plain full path that can be compared with other paths. It
  // works on the text alone, so a file that does not exist gets a path too.
  DWORD fullLength = GetFullPathNameW(folder + file, MAX_PATH, full, nullptr);
  return CString(full, static_cast<int>(fullLength));
}

std::unique_ptr<MyComponent> BoundComponent(const wchar_t* file, const wchar_t* tag,
                                            int fromSystem, int isCore,
                                            const wchar_t* fullName) {
  // The constructor takes isCore first, the reverse of this function's parameter order; both are
  // ints, so a swap would compile.
  auto component = std::make_unique<MyComponent>(isCore, fromSystem);
  component->SetFullName(fullName);
  component->SetLibrary(OutputLibraryPath(file));
  component->SetLibraryTag(tag);
  component->LoadComponentFuncs();
  return component;
}

HMODULE LoadedModule(const wchar_t* file) { return GetModuleHandleW(OutputLibraryPath(file)); }
