// ProductKeys: clearing and inspecting the product's registry tree.
#include "tests/support/product_keys.h"

namespace {

// Deletes one fixed tree below HKEY_LOCAL_MACHINE at both ends of an object's life and offers
// static helpers to write and read keys in between. The helpers keep no handle and no state
// between calls, so they work on whatever path they are given, with or without an object. SetText
// passes through SetValue, and the two listing functions count an index up until the registry
// reports an error. The status of the deletion is ignored, so a tree that is already gone does not
// matter.
void RemoveProductTree() { RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Tavex"); }

}  // namespace

const wchar_t ProductKeys::kRunPath[] = L"SOFTWARE\\Tavex\\KVX\\Run";

ProductKeys::ProductKeys() { RemoveProductTree(); }

ProductKeys::~ProductKeys() { RemoveProductTree(); }

bool ProductKeys::SetValue(const wchar_t* path, const wchar_t* name, DWORD type,
                           const void* bytes, DWORD size) {
  HKEY key;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return false;
  LSTATUS status = RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(bytes), size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

bool ProductKeys::SetText(const wchar_t* path, const wchar_t* name, const wchar_t* text) {
  // The size is in bytes and counts the terminator: "ab" is written as (2 + 1) * 2 = 6 bytes.
  return SetValue(path, name, REG_SZ, text,
                  static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
}

bool ProductKeys::KeyExists(const wchar_t* path) {
  HKEY key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

CString ProductKeys::Text(const wchar_t* path, const wchar_t* name, bool* found) {
  wchar_t text[2048];
  DWORD bytes = sizeof text;
  // The type filter makes a value of another type fail like a missing one, and so does a text too
  // long for the buffer.
  bool ok = RegGetValueW(HKEY_LOCAL_MACHINE, path, name, RRF_RT_REG_SZ, nullptr, text,
                         &bytes) == ERROR_SUCCESS;
  if (found) *found = ok;
  return ok ? CString(text) : CString();
}

std::vector<std::wstring> ProductKeys::ValueNames(const wchar_t* path) {
  std::vector<std::wstring> names;
  HKEY key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
  for (DWORD index = 0;; ++index) {
    // A value name has at most 16383 characters, so this holds the longest one and its terminator.
    wchar_t name[16384];
    // The call overwrites the room given here with the name's length, so it must be set again each
    // round.
    DWORD length = sizeof name / sizeof name[0];
    if (RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
      break;
    names.emplace_back(name, length);
  }
  RegCloseKey(key);
  return names;
}

std::vector<std::wstring> ProductKeys::SubKeyNames(const wchar_t* path) {
  std::vector<std::wstring> names;
  HKEY key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
  for (DWORD index = 0;; ++index) {
    // Key names are limited to 255 characters, hence a much smaller buffer than for value names.
    wchar_t name[256];
    DWORD length = sizeof name / sizeof name[0];
    if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
      break;
    names.emplace_back(name, length);
  }
  RegCloseKey(key);
  return names;
}
