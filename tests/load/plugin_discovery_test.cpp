// Components from the plug-ins and cores of the system configuration: one per plug-in whose
// first software package has a usable tag.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "components/my_component.h"
#include "iface/sysconfig.h"
#include "load/component_discovery.h"
#include "tests/support/cstring_print.h"
#include "tests/support/installed_node.h"
#include "tree/my_node.h"

namespace {

// Loads the test node and runs discovery over its plug-ins (core flag 0) and cores (1). The node
// has no group file, so the load's status is not success; its plug-ins and cores are there.
void Discover(MyNode& node) {
  ScSystem system(-1, -1, -1, 1, nullptr, nullptr);
  system.Load(-1, 3, 3, 0, InstalledNode::kNode, nullptr);
  for (ScPlugin* plugin = system.GetFirstPlugin(); plugin; plugin = system.GetNextPlugin())
    AddPluginComponent(plugin, &node, 0);
  for (ScPlugin* core = system.GetFirstCore(); core; core = system.GetNextCore())
    AddPluginComponent(core, &node, 1);
}

TEST(PluginDiscovery, OnlyTheFirstPackageCounts) {
  InstalledNode installation;
  ASSERT_TRUE(installation.WriteRes(
      R"([{"name": "P1", "label": "Plug One",
           "packages": [{"library": "fx_flags.dll", "tag": "0/1"},
                        {"library": "Varnel", "tag": "General"}],
           "attributes": [{"id": 10}, {"id": 255}]}])"));
  MyNode node;
  Discover(node);
  ASSERT_EQ(1, node.GetNumComponents());
  MyComponent* component = node.GetComponent(0);
  EXPECT_EQ(std::wstring(L"Plug One"), Text(component->GetName()));
  EXPECT_EQ(std::wstring(L"P1"), Text(component->GetFullName()));
  EXPECT_EQ(std::wstring(L"fx_flags.dll"), Text(component->m_libraryPath));
  EXPECT_EQ(std::wstring(L"0/1"), Text(component->m_libraryTag));
  EXPECT_EQ(0, component->m_isCore);
  EXPECT_EQ(1, component->m_fromSystem);
  EXPECT_EQ(1, component->isValid());
  EXPECT_EQ(2, component->m_attrs.GetCount()) << "bound to a subsystem: attributes read";
}

TEST(PluginDiscovery, ALabelKeepsEveryCharacterEmbeddedNullsIncluded) {
  InstalledNode installation;
  ASSERT_TRUE(installation.WriteRes(
      R"([{"name": "P1", "label": "Plug\u0000One",
           "packages": [{"library": "fx_flags.dll", "tag": "0/1"}]}])"));
  MyNode node;
  Discover(node);
  ASSERT_EQ(1, node.GetNumComponents());
  const CString name = node.GetComponent(0)->GetName();
  EXPECT_EQ(std::wstring(L"Plug\0One", 8),
            std::wstring(static_cast<const wchar_t*>(name), name.GetLength()));
}

TEST(PluginDiscovery, TheFirstTagDecides) {
  struct Row {
    const char* what;
    const char* packages;  // the JSON array of the plug-in's packages
    int components;
  };
  const Row rows[] = {
      {"no packages", R"([])", 0},
      {"empty tag", R"([{"library": "fx_flags.dll", "tag": ""}])", 0},
      {"one blank", R"([{"library": "fx_flags.dll", "tag": " "}])", 0},
      // Only exactly one blank is refused: two blanks make a (here unbound) component.
      {"two blanks", R"([{"library": "fx_flags.dll", "tag": "  "}])", 1},
      // A refused first tag is not made up for by the second package.
      {"one blank, then a usable one",
       R"([{"library": "fx_flags.dll", "tag": " "}, {"library": "fx_flags.dll", "tag": "0/1"}])",
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    InstalledNode installation;
    ASSERT_TRUE(installation.WriteRes(std::string(R"([{"name": "P", "label": "L", "packages": )") +
                                      row.packages + "}]"));
    MyNode node;
    Discover(node);
    ASSERT_EQ(row.components, node.GetNumComponents());
    if (row.components) {
      EXPECT_EQ(std::wstring(L"  "), Text(node.GetComponent(0)->m_libraryTag));
    }
  }
}

TEST(PluginDiscovery, PluginsComeBeforeCoresAndCoresAreMarked) {
  InstalledNode installation;
  ASSERT_TRUE(installation.WriteRes(
      R"([{"name": "P1", "label": "First",
           "packages": [{"library": "fx_flags.dll", "tag": "0/0"}]},
          {"name": "P2", "label": "Second",
           "packages": [{"library": "nowhere.dll", "tag": "x"}]}])",
      R"([{"name": "C1", "label": "Core",
           "packages": [{"library": "fx_flags.dll", "tag": "0/1"}]}])"));
  MyNode node;
  Discover(node);
  ASSERT_EQ(3, node.GetNumComponents());
  struct Expected {
    const wchar_t* name;
    int isCore;
    int bound;
  };
  const Expected expected[] = {{L"First", 0, 1}, {L"Second", 0, 0}, {L"Core", 1, 1}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(testing::Message() << expected[i].name);
    MyComponent* component = node.GetComponent(i);
    EXPECT_EQ(std::wstring(expected[i].name), Text(component->GetName()));
    EXPECT_EQ(expected[i].isCore, component->m_isCore);
    EXPECT_EQ(1, component->m_fromSystem);
    // A library that cannot be loaded still leaves its component, unbound.
    EXPECT_EQ(expected[i].bound, component->isValid());
  }
}

}  // namespace
