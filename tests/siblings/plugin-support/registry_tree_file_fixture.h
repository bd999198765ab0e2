// TreeFileTest: a registry key of this test process with a "Saved" and a "Restored" key below
// it, a scratch folder for the files, and shorthands for ConfigUtils and the file text.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/support/scratch_key.h"

// The bytes of `text`, with its terminator when `terminated`.
std::vector<unsigned char> WideBytes(const std::wstring& text, bool terminated = true);

class TreeFileTest : public testing::Test {
 protected:
  TreeFileTest();

  // Full key paths below HKEY_LOCAL_MACHINE.
  std::wstring Saved(const std::wstring& below = L"") const { return Below(m_saved, below); }
  std::wstring Restored(const std::wstring& below = L"") const { return Below(m_restored, below); }

  // Writes a value (the key is created when missing); fails the test when the registry refuses.
  void Put(const std::wstring& key, const wchar_t* name, DWORD type,
           const std::vector<unsigned char>& bytes);
  // Creates an empty key.
  void MakeKey(const std::wstring& key);

  // ConfigUtils on a file of the scratch folder.
  long Backup(const std::wstring& key, const std::wstring& file);
  long Restore(const std::wstring& key, const std::wstring& file);

  // The file's text after its FF FE mark (empty when unreadable or unmarked).
  std::wstring Text(const std::wstring& file) const;
  // Writes FF FE and `text` to the file.
  void WriteText(const std::wstring& file, const std::wstring& text) const;

  std::wstring m_base;
  std::wstring m_saved;
  std::wstring m_restored;
  ScratchKey m_owned;
  ScratchFolder m_folder;

 private:
  static std::wstring Below(const std::wstring& key, const std::wstring& below) {
    return below.empty() ? key : key + L"\\" + below;
  }
};
