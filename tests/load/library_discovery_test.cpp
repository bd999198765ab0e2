// Components from the configuration store's component-library table: one per value, in
// enumeration order, up to the first value that does not fit.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "components/my_component.h"
#include "load/component_discovery.h"
#include "tests/support/cstring_print.h"
#include "tests/support/registry_values.h"
#include "tests/support/scratch_key.h"
#include "tree/my_node.h"

namespace {

const wchar_t kLibs[] = L"SOFTWARE\\Tavex\\KVX\\Run\\CFG\\Libs";

MyComponent* ComponentAt(MyNode& node, int index) { return node.GetComponent(index); }

class LibraryDiscovery : public testing::Test {
 protected:
  ScratchKey product{L"Software\\Tavex"};
  MyNode node;
};

TEST_F(LibraryDiscovery, GeneralServedByVarnel) {
  ASSERT_EQ(ERROR_SUCCESS, ScratchKey::SetText(kLibs, L"General", L"Varnel"));
  AddLibraryComponents(&node);
  ASSERT_EQ(1, node.GetNumComponents());
  MyComponent* component = ComponentAt(node, 0);
  EXPECT_EQ(std::wstring(L"General"), Text(component->GetName()));
  EXPECT_EQ(std::wstring(L"General"), Text(component->m_libraryTag));
  EXPECT_EQ(std::wstring(L"Varnel"), Text(component->m_libraryPath));
  EXPECT_TRUE(component->GetFullName().IsEmpty());
  EXPECT_EQ(0, component->m_isCore);
  EXPECT_EQ(0, component->m_fromSystem);
  // A bare name is found by the system's search, here in the executable's folder.
  EXPECT_EQ(1, component->isValid());
  EXPECT_EQ(GetModuleHandleW(L"Varnel.dll"), component->m_hLibrary);
}

TEST_F(LibraryDiscovery, NoKeyOrNoValuesAddNothing) {
  AddLibraryComponents(&node);
  EXPECT_EQ(0, node.GetNumComponents()) << "without the key";
  ASSERT_EQ(ERROR_SUCCESS, ScratchKey::SetText(std::wstring(kLibs) + L"\\Sub", L"x", L"y"));
  AddLibraryComponents(&node);
  EXPECT_EQ(0, node.GetNumComponents()) << "with a key that has only a sub-key";
}

TEST_F(LibraryDiscovery, EveryValueInEnumerationOrderBoundOrNot) {
  // Wine enumerates a key's values sorted by name.
  ASSERT_EQ(ERROR_SUCCESS, ScratchKey::SetText(kLibs, L"A flags", L"fx_flags.dll"));
  ASSERT_EQ(ERROR_SUCCESS, ScratchKey::SetText(kLibs, L"B ghost", L"fx_missing.dll"));
  ASSERT_EQ(ERROR_SUCCESS, ScratchKey::SetText(kLibs, L"C varnel", L"Varnel"));
  AddLibraryComponents(&node);
  ASSERT_EQ(3, node.GetNumComponents());
  EXPECT_EQ(std::wstring(L"A flags"), Text(ComponentAt(node, 0)->GetName()));
  EXPECT_EQ(std::wstring(L"B ghost"), Text(ComponentAt(node, 1)->GetName()));
  EXPECT_EQ(std::wstring(L"C varnel"), Text(ComponentAt(node, 2)->GetName()));
  // "A flags" is no tag of fx_flags.dll: found library, no component.
  EXPECT_EQ(0, ComponentAt(node, 0)->isValid());
  EXPECT_NE(nullptr, ComponentAt(node, 0)->m_hLibrary);
  // A library that cannot be loaded still leaves its component, unbound.
  EXPECT_EQ(0, ComponentAt(node, 1)->isValid());
  EXPECT_EQ(nullptr, ComponentAt(node, 1)->m_hLibrary);
  EXPECT_EQ(0, ComponentAt(node, 2)->isValid()) << "Varnel serves no tag \"C varnel\"";
}

TEST_F(LibraryDiscovery, AValueThatDoesNotFitEndsTheEnumeration) {
  struct Row {
    const char* what;
    std::wstring name;
    std::wstring data;
  };
  const Row rows[] = {
      // The data buffer holds 256 wide characters, terminator included.
      {"300 characters of data", L"B", std::wstring(300, L'x')},
      {"256 characters and the terminator", L"B", std::wstring(256, L'x')},
      // Value names hold up to 255 characters.
      {"a 256-character name", L"B" + std::wstring(255, L'n'), L"fx_flags.dll"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ScratchKey fresh{L"Software\\Tavex"};
    MyNode filled;
    ASSERT_EQ(ERROR_SUCCESS, ScratchKey::SetText(kLibs, L"A", L"fx_flags.dll"));
    ASSERT_EQ(ERROR_SUCCESS, ScratchKey::SetText(kLibs, row.name.c_str(), row.data.c_str()));
    ASSERT_EQ(ERROR_SUCCESS, ScratchKey::SetText(kLibs, L"C", L"fx_flags.dll"));
    AddLibraryComponents(&filled);
    ASSERT_EQ(1, filled.GetNumComponents()) << "only the value before it";
    EXPECT_EQ(std::wstring(L"A"), Text(filled.GetComponent(0)->GetName()));
  }
}

TEST_F(LibraryDiscovery, DataIsReadAsWideTextOfItsOwnLength) {
  struct Row {
    const char* what;
    DWORD type;
    std::wstring chars;  // what is stored, without any terminator
    DWORD extraBytes;    // bytes beyond chars: 2 adds the terminator, 1 half a character
    std::wstring library;
  };
  const Row rows[] = {
      {"text with its terminator", REG_SZ, L"fx_flags.dll", 2, L"fx_flags.dll"},
      {"text without a terminator", REG_SZ, L"fx_flags.dll", 0, L"fx_flags.dll"},
      {"binary data", REG_BINARY, L"fx_flags.dll", 0, L"fx_flags.dll"},
      {"expandable text", REG_EXPAND_SZ, L"fx_flags.dll", 2, L"fx_flags.dll"},
      // An odd byte count: the half character is dropped.
      {"odd length", REG_BINARY, L"fx_flags.dll", 1, L"fx_flags.dll"},
      // 256 characters fill the buffer exactly and still fit. (Binary: for a text value without
      // its terminator, Wine's enumeration asks for room to add one.)
      {"256 characters, no terminator", REG_BINARY, std::wstring(256, L'y'), 0,
       std::wstring(256, L'y')},
      // Text stops at an embedded null.
      {"embedded null", REG_SZ, std::wstring(L"fx_flags.dll\0junk", 17), 2, L"fx_flags.dll"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ScratchKey fresh{L"Software\\Tavex"};
    MyNode filled;
    std::wstring stored = row.chars + std::wstring(2, L'\0');
    DWORD size = static_cast<DWORD>(row.chars.size() * sizeof(wchar_t)) + row.extraBytes;
    ASSERT_EQ(ERROR_SUCCESS, SetRegistryValue(kLibs, L"0/1", row.type, stored.data(), size));
    AddLibraryComponents(&filled);
    ASSERT_EQ(1, filled.GetNumComponents());
    EXPECT_EQ(row.library, Text(filled.GetComponent(0)->m_libraryPath));
  }
}

}  // namespace
