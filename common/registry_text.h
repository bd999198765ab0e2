// Reading a text value of a registry key, without trusting its stored terminator or length.
#pragma once

#include <windows.h>

#include <string>

#include "common/win32_owners.h"

namespace zq {

// Reads the REG_SZ or REG_EXPAND_SZ value `name` of the open key `key` into `text` (not
// expanded; the stored data up to its first null character). Returns true; false with `text`
// untouched when the value is missing or of another type.
inline bool ReadRegistryText(HKEY key, const wchar_t* name, std::wstring& text) {
  DWORD type = 0;
  DWORD bytes = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) return false;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return false;
  for (;;) {
    std::wstring buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD size = bytes;
    LONG rc = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&buffer[0]),
                               &size);
    if (rc == ERROR_MORE_DATA) {  // grew between the two calls
      bytes = size;
      continue;
    }
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
    buffer.resize(size / sizeof(wchar_t));
    size_t end = buffer.find(L'\0');
    if (end != std::wstring::npos) buffer.resize(end);
    text = buffer;
    return true;
  }
}

// Reads the text value `name` of the key `path` below HKEY_LOCAL_MACHINE. As above.
inline bool ReadMachineText(const wchar_t* path, const wchar_t* name, std::wstring& text) {
  UniqueHkey key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS) {
    return false;
  }
  return ReadRegistryText(key.get(), name, text);
}

}  // namespace zq
