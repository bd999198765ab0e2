// ZENQUIL as a loaded module: its name, its resources in the host's search, and what it exports
// of the shared classes' base.
#include <windows.h>

#include <gtest/gtest.h>

#include "framework/resource_module.h"
#include "win32_resources/resource_ids.h"

TEST(LibraryModule, LoadsUnderItsModuleName) {
  HMODULE module = LoadLibraryW(L"ZENQUIL.dll");
  ASSERT_NE(nullptr, module) << GetLastError();
  EXPECT_EQ(module, GetModuleHandleW(L"zenquil"));
  // Its templates are found through the extension-module chain from any current module.
  EXPECT_EQ(module, AfxFindResourceHandle(MAKEINTRESOURCEW(IDD_ZQ_PROGRESS), RT_DIALOG));
  FreeLibrary(module);
}

TEST(LibraryModule, ExportsTheWholeBaseOfTheNodeLevelObjects) {
  HMODULE module = LoadLibraryW(L"ZENQUIL.dll");
  ASSERT_NE(nullptr, module) << GetLastError();
  const char* members[] = {
      "_ZN6ScBaseC1Ev",      // ScBase()
      "_ZN6ScBaseC1ERKS_",   // ScBase(const ScBase&)
      "_ZN6ScBaseaSERKS_",   // operator=
      "_ZN6ScBaseD1Ev",      // ~ScBase()
      "_ZN6ScBaseD0Ev",      // the deleting ~ScBase()
  };
  for (const char* member : members) {
    SCOPED_TRACE(member);
    EXPECT_TRUE(GetProcAddress(module, member) != nullptr);
  }
  FreeLibrary(module);
}
