// Raw registry writes and key listings for tests.
#include "tests/support/registry_values.h"

#include "tests/support/scratch_key.h"

// Writes raw values, lists names and reads strings below HKEY_LOCAL_MACHINE, with no handle kept
// from one call to the next. The two listing functions share the template Names and differ only in
// the enumeration call they hand to it. RegistryText leaves the reading to ScratchKey and only
// adds the fallback.
LONG SetRegistryValue(const std::wstring& path, const wchar_t* name, DWORD type,
                      const void* bytes, DWORD size) {
  HKEY key = nullptr;
  LONG rc = RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_SET_VALUE, nullptr, &key, nullptr);
  if (rc != ERROR_SUCCESS) return rc;
  rc = RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(bytes), size);
  RegCloseKey(key);
  return rc;
}

namespace {

// Calls `next(key, index, name, &length)` from index 0 until it fails, collecting the names.
template <class Next>
std::vector<std::wstring> Names(const std::wstring& path, Next next) {
  std::vector<std::wstring> names;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return names;
  }
  for (DWORD index = 0;; ++index) {
    // Large enough for the longest value name, 16383 characters and a terminator, and so for the
    // shorter key names too.
    std::vector<wchar_t> name(16384);
    // Reset each round, because the call replaces the room with the length of the name it found.
    DWORD length = static_cast<DWORD>(name.size());
    // Any status but success ends the list, so running out of items and a real error look the same
    // to the caller.
    if (next(key, index, name.data(), &length) != ERROR_SUCCESS) break;
    names.emplace_back(name.data(), length);
  }
  RegCloseKey(key);
  return names;
}

}  // namespace

std::vector<std::wstring> RegistryValueNames(const std::wstring& path) {
  // The lambda drops the outputs for type and data, which gives both registry calls the one
  // signature that Names expects.
  return Names(path, [](HKEY key, DWORD index, wchar_t* name, DWORD* length) {
    return RegEnumValueW(key, index, name, length, nullptr, nullptr, nullptr, nullptr);
  });
}

std::vector<std::wstring> RegistrySubKeyNames(const std::wstring& path) {
  return Names(path, [](HKEY key, DWORD index, wchar_t* name, DWORD* length) {
    return RegEnumKeyExW(key, index, name, length, nullptr, nullptr, nullptr, nullptr);
  });
}

std::wstring RegistryText(const std::wstring& path, const wchar_t* name,
                          const std::wstring& missing) {
  std::wstring value;
  // A missing key, a missing value and a value of another type all give `missing`; a stored empty
  // string comes back empty.
  return ScratchKey::GetText(path, name, value) ? value : missing;
}
