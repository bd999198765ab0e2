// What a component reads from its plug-in's description: the attribute identifiers and, for a
// subsystem whose component names no registry key, the plug-in's path.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "components/my_component.h"
#include "tests/components/output_libraries.h"
#include "tests/components/recorder_library.h"
#include "tests/support/cstring_print.h"
#include "tests/support/installed_node.h"

namespace {

const wchar_t kUntouched[] = L"untouched";

// A node whose plug-in P1 has the attributes 10, 255 and -1 and a plug-in path, and whose core
// C1 has the attribute 26.
class PluginDescriptions : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(installation.WriteRes(
        R"([{"name": "P1", "label": "Plug One", "path": "SOFTWARE\\Tavex\\Plugins\\P1",
             "attributes": [{"id": 10, "label": "Ten"}, {"id": 255, "label": "Max"},
                            {"id": -1, "label": "All"}]}])",
        R"([{"name": "C1", "label": "Core One", "attributes": [{"id": 26, "label": "Z"}]}])"));
  }

  // The attribute texts of `component`, read with GetAttr from 0 until it answers 0.
  static std::vector<std::wstring> Attrs(MyComponent& component) {
    std::vector<std::wstring> ids;
    CString id;
    for (int i = 0; component.GetAttr(i, &id); ++i) ids.push_back(Text(id));
    return ids;
  }

  InstalledNode installation;
};

TEST_F(PluginDescriptions, GetAttrListsIdentifiersInHexInDescriptionOrder) {
  auto component = BoundComponent(L"fx_flags.dll", L"0/1", 1, 0, L"P1");
  ASSERT_EQ(1, component->isValid());
  struct Row {
    int index;
    int result;
    const wchar_t* id;  // what *id holds afterwards
  };
  const Row rows[] = {
      {0, 1, L"a"},
      {1, 1, L"ff"},
      {2, 1, L"ffffffffffffffff"},  // -1 as the 16 digits of its two's complement
      {3, 0, kUntouched},           // one past the end
      {-1, 0, kUntouched},          // negative
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "index " << row.index);
    CString id(kUntouched);
    EXPECT_EQ(row.result, component->GetAttr(row.index, &id));
    EXPECT_EQ(std::wstring(row.id), Text(id));
  }
}

TEST_F(PluginDescriptions, WhoseAttributesAreRead) {
  struct Row {
    const char* what;
    const wchar_t* library;
    const wchar_t* tag;
    int isCore;
    const wchar_t* fullName;
    std::vector<std::wstring> attrs;
  };
  const Row rows[] = {
      {"bound subsystem", L"fx_flags.dll", L"1f/1", 0, L"P1", {L"a", L"ff", L"ffffffffffffffff"}},
      // Unbound components read their description too.
      {"unbound", L"fx_missing.dll", L"0/1", 0, L"P1", {L"a", L"ff", L"ffffffffffffffff"}},
      // A bound component that is no subsystem keeps an empty list.
      {"bound, no subsystem", L"fx_flags.dll", L"0/0", 0, L"P1", {}},
      // A description that does not load leaves the list empty.
      {"no such plug-in", L"fx_flags.dll", L"0/1", 0, L"Nope", {}},
      // The core flag selects the core description...
      {"core", L"fx_flags.dll", L"0/1", 1, L"C1", {L"1a"}},
      // ...and a plug-in component does not find a core's.
      {"core name as plug-in", L"fx_flags.dll", L"0/1", 0, L"C1", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto component = BoundComponent(row.library, row.tag, 1, row.isCore, row.fullName);
    EXPECT_EQ(row.attrs, Attrs(*component));
  }
}

TEST_F(PluginDescriptions, RegistryKeyFallsBackToThePluginPath) {
  RecorderLibrary recorder;
  struct Row {
    const char* what;
    const wchar_t* tag;
    const wchar_t* fullName;
    const wchar_t* key;
  };
  const Row rows[] = {
      {"subsystem", L"sub", L"P1", L"SOFTWARE\\Tavex\\Plugins\\P1"},
      {"no subsystem", L"plain", L"P1", L""},
      {"subsystem without description", L"sub", L"Nope", L""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto component = BoundComponent(L"fx_recorder.dll", row.tag, 1, 0, row.fullName);
    ASSERT_EQ(1, component->isValid());
    recorder.RegistryKey(0, L"junk");
    EXPECT_EQ(std::wstring(row.key), Text(component->GetRegKey()));
  }
}

}  // namespace
