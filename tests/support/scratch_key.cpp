// ScratchKey: a registry key owned by one test.
#include "tests/support/scratch_key.h"

#include <vector>

// Deletes the tree at one registry path when the object is made and again when it goes, ignoring
// the status both times. The static functions take their own path below HKEY_LOCAL_MACHINE and
// never look at m_path, so they also work without an object; only what lies at or below m_path is
// cleaned up by the destructor.
ScratchKey::ScratchKey(std::wstring path) : m_path(std::move(path)) { Delete(m_path); }

ScratchKey::~ScratchKey() { Delete(m_path); }

LONG ScratchKey::SetText(const std::wstring& path, const wchar_t* name,
                           const std::wstring& value) {
  HKEY key = nullptr;
  LONG rc = RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_SET_VALUE, nullptr, &key, nullptr);
  if (rc != ERROR_SUCCESS) return rc;
  // The byte count includes the terminator: "ab" is stored as 6 bytes.
  rc = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                      static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  return rc;
}

bool ScratchKey::GetText(const std::wstring& path, const wchar_t* name, std::wstring& value) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return false;
  }
  DWORD type = 0;
  DWORD bytes = 0;
  // This first query passes no buffer and so yields only the type and the size in bytes.
  bool ok = RegQueryValueExW(key, name, nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
            type == REG_SZ;
  if (ok) {
    // The extra zeroed element ends the text even when it was stored without a terminator; 6 bytes
    // give a buffer of 4 characters.
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    ok = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                          &bytes) == ERROR_SUCCESS;
    // Assigning from the pointer stops at the first null, so the stored terminator does not become
    // part of `value`.
    if (ok) value = buffer.data();
  }
  RegCloseKey(key);
  return ok;
}

bool ScratchKey::Exists(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

LONG ScratchKey::Delete(const std::wstring& path) {
  LONG rc = RegDeleteTreeW(HKEY_LOCAL_MACHINE, path.c_str());
  if (rc == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
  return rc;
}
