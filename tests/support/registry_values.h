// Writing registry values of any type and listing what a key holds, below HKEY_LOCAL_MACHINE.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Writes value `name` of `path` (created when missing) with `type` and exactly the `size` raw
// bytes at `bytes`. Returns the registry's status.
LONG SetRegistryValue(const std::wstring& path, const wchar_t* name, DWORD type,
                      const void* bytes, DWORD size);

// The names of the values, and of the sub-keys, of `path` in enumeration order (empty when the
// key is missing).
std::vector<std::wstring> RegistryValueNames(const std::wstring& path);
std::vector<std::wstring> RegistrySubKeyNames(const std::wstring& path);

// The string value `name` of `path`, or `missing` when there is none.
std::wstring RegistryText(const std::wstring& path, const wchar_t* name,
                          const std::wstring& missing = L"(missing)");
