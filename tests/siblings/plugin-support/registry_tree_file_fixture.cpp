// TreeFileTest: the keys, files and shorthands of the ConfigUtils tests.
#include "tests/siblings/plugin-support/registry_tree_file_fixture.h"

#include "iface/plugin_support.h"
#include "tests/support/registry_values.h"

// Counts by size() and not up to the first null, so embedded nulls are kept: the 8 characters
// one\0two\0 give 18 bytes with the terminator, the double null that ends a REG_MULTI_SZ.
std::vector<unsigned char> WideBytes(const std::wstring& text, bool terminated) {
  const unsigned char* raw = reinterpret_cast<const unsigned char*>(text.c_str());
  return std::vector<unsigned char>(raw, raw + (text.size() + (terminated ? 1 : 0)) * 2);
}

// The process id keeps test processes that run at the same time apart. The other names are built
// from m_base, so it must stay declared before them.
TreeFileTest::TreeFileTest()
    : m_base(L"Software\\ZqTreeTest" + std::to_wstring(GetCurrentProcessId())),
      m_saved(m_base + L"\\Saved"),
      m_restored(m_base + L"\\Restored"),
      m_owned(m_base) {}

void TreeFileTest::Put(const std::wstring& key, const wchar_t* name, DWORD type,
                       const std::vector<unsigned char>& bytes) {
  // A failed ASSERT leaves only Put; the calling test runs on.
  ASSERT_EQ(ERROR_SUCCESS, SetRegistryValue(key, name, type, bytes.empty() ? nullptr : bytes.data(),
                                            static_cast<DWORD>(bytes.size())))
      << testing::PrintToString(std::wstring(name));
}

void TreeFileTest::MakeKey(const std::wstring& key) {
  HKEY handle = nullptr;
  // Also succeeds when the key exists already, and creates missing parent keys.
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0,
                                           KEY_READ, nullptr, &handle, nullptr));
  RegCloseKey(handle);
}

long TreeFileTest::Backup(const std::wstring& key, const std::wstring& file) {
  return ConfigUtils::BackupKey(RWWString(key.c_str()), RWWString(m_folder.File(file).c_str()));
}

long TreeFileTest::Restore(const std::wstring& key, const std::wstring& file) {
  return ConfigUtils::RestoreKey(RWWString(key.c_str()), RWWString(m_folder.File(file).c_str()));
}

std::wstring TreeFileTest::Text(const std::wstring& file) const {
  std::string bytes;
  // An empty result can mean a failed read, a missing mark or a file with nothing after its mark.
  if (!m_folder.Read(file, bytes) || bytes.size() < 2 || bytes.compare(0, 2, "\xFF\xFE") != 0) {
    return std::wstring();
  }
  // An odd last byte is dropped: 7 bytes give 2 characters.
  std::wstring text((bytes.size() - 2) / 2, L'\0');
  if (!text.empty()) memcpy(&text[0], bytes.data() + 2, text.size() * 2);
  return text;
}

void TreeFileTest::WriteText(const std::wstring& file, const std::wstring& text) const {
  std::string bytes("\xFF\xFE", 2);
  bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * 2);
  ASSERT_TRUE(m_folder.Write(file, bytes));
}
