// ZENQUIL as a loaded module: its name and its resources in the host's search.
#include <windows.h>

#include <gtest/gtest.h>

#include "framework/resource_module.h"
#include "res/resource_ids.h"

TEST(LibraryModule, LoadsUnderItsModuleName) {
  HMODULE module = LoadLibraryW(L"ZENQUIL.dll");
  ASSERT_NE(nullptr, module) << GetLastError();
  EXPECT_EQ(module, GetModuleHandleW(L"zenquil"));
  // Its templates are found through the extension-module chain from any current module.
  EXPECT_EQ(module, AfxFindResourceHandle(MAKEINTRESOURCEW(IDD_ZQ_PROGRESS), RT_DIALOG));
  FreeLibrary(module);
}
