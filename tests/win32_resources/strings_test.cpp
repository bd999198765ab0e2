// The library's string table, loaded through the extension-module chain from the host.
#include <gtest/gtest.h>

#include "framework/cstring.h"
#include "tests/win32_resources/host_resources.h"
#include "tests/win32_resources/zenquil_resources.h"
#include "win32_resources/resource_ids.h"

namespace {

// Loads a string of the host first, to prove that the host holds the block which the library's
// string 100 also belongs to, then loads the library's strings and checks that the current
// resource module is still the host.
TEST_F(ZenquilResources, StringsLoadWhileTheHostIsTheResourceModule) {
  HINSTANCE host = GetModuleHandleW(nullptr);
  CString neighbour;
  ASSERT_TRUE(neighbour.LoadString(IDS_HOST_NEIGHBOUR)) << "the host has the block of string 100";
  ASSERT_STREQ(L"The host's own string", neighbour);

  struct Row {
    UINT id;
    const wchar_t* text;
  } rows[] = {
      {IDS_ZQ_NEW_RESOURCE_GROUP, L"New Resource Group"},
      {IDS_ZQ_COMPONENT_NOT_LOADED, L"Error: The component library could not be loaded."},
      {IDS_ZQ_SPECIFY_VALID_NODE, L"Please specify a valid node."},
      {IDS_ZQ_PLUGINS, L"plug-ins"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    CString text(L"sentinel");
    EXPECT_TRUE(text.LoadString(row.id));
    EXPECT_STREQ(row.text, text);
    // String tables are stored in blocks of 16, numbered from 1: strings 96 to 111 lie in block
    // 100 / 16 + 1 = 7.
    EXPECT_FALSE(ResourceBytes(RT_STRING, MAKEINTRESOURCEW(row.id / 16 + 1)).empty())
        << "the string block is English (United States)";
  }
  EXPECT_EQ(host, AfxGetResourceHandle()) << "loading does not switch the resource module";
}

}  // namespace
