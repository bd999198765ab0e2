// ScratchKey: a key below HKEY_LOCAL_MACHINE that a test owns: any leftover is deleted when
// the test starts and everything below it when the test ends.
#pragma once

#include <windows.h>

#include <string>

class ScratchKey {
 public:
  // Deletes `path` (below HKEY_LOCAL_MACHINE) with its whole sub-tree.
  explicit ScratchKey(std::wstring path);
  // Deletes it again.
  ~ScratchKey();
  ScratchKey(const ScratchKey&) = delete;
  ScratchKey& operator=(const ScratchKey&) = delete;

  // Writes the string value `name` = `value` into the key `path` (created when missing).
  // Returns the registry's status.
  static LONG SetText(const std::wstring& path, const wchar_t* name, const std::wstring& value);
  // Reads the string value; false when the key or the value is missing or not a string.
  static bool GetText(const std::wstring& path, const wchar_t* name, std::wstring& value);
  // True when the key exists.
  static bool Exists(const std::wstring& path);
  // Deletes the key `path` with its sub-tree; ERROR_SUCCESS also when it was not there.
  static LONG Delete(const std::wstring& path);

 private:
  std::wstring m_path;
};
