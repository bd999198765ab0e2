// Looking up an exported function of a module as the function type the caller expects.
#pragma once

#include <windows.h>

// The entry point `name` of `module` as a `Function` pointer, or null when there is none.
// GetProcAddress answers every entry point as FARPROC; the detour through the generic function
// type tells the compiler that the real type is the caller's to know.
template <class Function>
Function FindEntryPoint(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}
