// Where the tests find the fixture and example component libraries, and binding one quickly.
#pragma once

#include <memory>

#include "components/entry_point.h"
#include "components/my_component.h"
#include "framework/cstring.h"

// The full path of `file` in the build's output folder, where every library is built.
CString OutputLibraryPath(const wchar_t* file);

// A new component for `tag` of the library `file` of the output folder, bound (or left unbound
// when binding fails) with LoadComponentFuncs; `fullName` names its plug-in description.
std::unique_ptr<MyComponent> BoundComponent(const wchar_t* file, const wchar_t* tag,
                                            int fromSystem = 1, int isCore = 0,
                                            const wchar_t* fullName = L"");

// The loaded module of `file` (without taking a reference), or null.
HMODULE LoadedModule(const wchar_t* file);

// Entry point `name` of the already loaded library `file`, as type T (null if missing).
template <class T>
T LibraryExport(const wchar_t* file, const char* name) {
  HMODULE module = LoadedModule(file);
  return module ? FindEntryPoint<T>(module, name) : nullptr;
}
