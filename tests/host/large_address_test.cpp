// zqedit.exe may use the 4 GB of address space a 32-bit program gets on a 64-bit system: its
// header is marked large-address-aware, which the store's judgement of a load counts on.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/pe_header.h"

namespace {

TEST(LargeAddressTest, TheEditorIsMarkedLargeAddressAware) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  ASSERT_TRUE(length > 0 && length < MAX_PATH);
  std::wstring editor(path, length);
  editor = editor.substr(0, editor.find_last_of(L"\\/") + 1) + L"zqedit.exe";
  EXPECT_TRUE(LargeAddressAwareImage(editor)) << "zqedit.exe beside the tests";
  // The check itself tells a plain program from a marked one: this test's is plain.
  EXPECT_FALSE(LargeAddressAwareImage(std::wstring(path, length)));
}

}  // namespace
