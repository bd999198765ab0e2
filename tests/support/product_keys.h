// ProductKeys: a test scope over the product's registry tree "Software\Tavex" and the
// configuration store below it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/cstring.h"

// Removes HKEY_LOCAL_MACHINE\Software\Tavex on construction and again on destruction, so each
// test starts from no product keys and leaves none behind. Tests using it take the LOCK.
class ProductKeys {
 public:
  ProductKeys();
  ProductKeys(const ProductKeys&) = delete;
  ProductKeys& operator=(const ProductKeys&) = delete;
  ~ProductKeys();

  // The configuration store's run path below HKEY_LOCAL_MACHINE.
  static const wchar_t kRunPath[];

  // Creates HKEY_LOCAL_MACHINE\`path` if needed and writes value `name` with `type` and the
  // raw `bytes`. False when the registry refuses.
  static bool SetValue(const wchar_t* path, const wchar_t* name, DWORD type,
                       const void* bytes, DWORD size);
  // Writes a REG_SZ value with its terminator.
  static bool SetText(const wchar_t* path, const wchar_t* name, const wchar_t* text);
  // Whether HKEY_LOCAL_MACHINE\`path` exists.
  static bool KeyExists(const wchar_t* path);
  // The REG_SZ value `name` of HKEY_LOCAL_MACHINE\`path`; `found` says whether there was one.
  static CString Text(const wchar_t* path, const wchar_t* name, bool* found = nullptr);
  // The names of the values and of the sub-keys of HKEY_LOCAL_MACHINE\`path` (empty if absent).
  static std::vector<std::wstring> ValueNames(const wchar_t* path);
  static std::vector<std::wstring> SubKeyNames(const wchar_t* path);
};
