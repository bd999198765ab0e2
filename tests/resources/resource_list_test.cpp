// Loading resource lists from a node store written in a scratch folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "iface/services.h"
#include "iface/sysconfig.h"
#include "resources/my_res_list.h"
#include "resources/my_resource.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/scratch_key.h"

// Reaches the list's private plug-in loading, which no operation of the library calls.
struct MyResListProbe {
  static void LoadPluginResource(MyResList& list, ScPlugin* plugin, CString nodeName) {
    list.LoadPluginResource(plugin, nodeName);
  }
};

namespace {

// Resources R1 and R3 of type Line, R2 of a type no one describes, R4 of an 18-character type;
// the core's D1 of type Disk.
const char kRes[] = R"({"format": 1,
  "plugins": [{"name": "P1",
    "resourceTypes": [
      {"key": "Line", "attributes": [{"id": 10}, {"id": 255}],
       "properties": [{"key": "Host", "values": ["h"]}, {"key": "Port"}]},
      {"key": "ABCDEFGHIJKLMNOPQR", "attributes": [{"id": -1}], "events": [{"id": 7}]}],
    "resources": [
      {"key": "R1", "label": "One", "type": "Line"},
      {"key": "R2", "label": "Two", "type": "Nowhere"},
      {"key": "R3", "label": "Three", "type": "Line"},
      {"key": "R4", "label": "Four", "type": "ABCDEFGHIJKLMNOPQR"}]}],
  "cores": [{"name": "C1", "resourceTypes": [{"key": "Disk"}],
             "resources": [{"key": "D1", "label": "Disk", "type": "Disk"}]}]})";

// Converts each entry through its character pointer, so the text ends at the first null. Order is
// kept, which lets the tests check the sequence of keys as well as their presence.
std::vector<std::wstring> Entries(CList<CString, CString&>& list) {
  std::vector<std::wstring> out;
  POSITION pos = list.GetHeadPosition();
  while (pos) out.push_back(static_cast<const wchar_t*>(list.GetNext(pos)));
  return out;
}

// Key names in index order. The tests compare the whole vector before they use fixed indexes, so a
// missing or moved resource stops them before GetResource is asked for a wrong one.
std::vector<std::wstring> Keys(MyResList& list) {
  std::vector<std::wstring> keys;
  for (int i = 0; i < list.GetNumResources(); ++i) {
    keys.push_back(static_cast<const wchar_t*>(list.GetResource(i)->m_keyName));
  }
  return keys;
}

// Gives every test its own folder holding node N1 and a system already loaded from it. A failed
// ASSERT in SetUp keeps the test body from running, so the tests use m_system without checking it
// for null.
class ResourceListTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.Write(L"N1.res", kRes));
    // The group file holds nothing but its format, yet it has to exist: without one the load does
    // not report SC_OK and the assertion below fails.
    ASSERT_TRUE(m_folder.Write(L"N1.grp", R"({"format": 1})"));
    m_system = std::make_unique<ScSystem>(-1, -1, -1, 1, L"N1", m_folder.Path().c_str());
    ASSERT_EQ(SC_OK, m_system->Load(1, -1, -1, 0, nullptr, nullptr));
  }

  // Declared before m_system so that it is destroyed after it: members go in reverse order, and
  // the system was given this folder's path.
  ScratchFolder m_folder;
  std::unique_ptr<ScSystem> m_system;
};

// Resources are expected in file order, the plug-in's before the core's. R2 is skipped because no
// resourceTypes entry has the key Nowhere, and R3 and R4 after it must still appear.
TEST_F(ResourceListTest, ListsTheResourcesWhoseTypeIsKnownWithTheTypesKeys) {
  MyResList list;
  list.LoadResources(m_system.get());
  ASSERT_EQ((std::vector<std::wstring>{L"R1", L"R3", L"R4", L"D1"}), Keys(list))
      << "R2's type is unknown; the items after it are still listed";

  struct Row {
    int index;
    const wchar_t* name;
    std::vector<std::wstring> attributes, events, properties;
  };
  // Ids become lowercase hexadecimal text without leading zeros: 10 gives a, 255 gives ff, and -1,
  // taken as 64 unsigned bits, gives sixteen f digits.
  const Row rows[] = {
      {0, L"One", {L"a", L"ff"}, {}, {L"Host", L"Port"}},  // attributes 10 and 255
      {1, L"Three", {L"a", L"ff"}, {}, {L"Host", L"Port"}},  // same type: equal, not doubled
      {2, L"Four", {L"ffffffffffffffff"}, {L"7"}, {}},       // found through its 18-char key
      {3, L"Disk", {}, {}, {}},                              // a core's, with an empty type
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "resource " << row.index);
    MyResource* resource = list.GetResource(row.index);
    ASSERT_NE(nullptr, resource);
    EXPECT_STREQ(row.name, static_cast<const wchar_t*>(resource->GetName()));
    EXPECT_EQ(row.attributes, Entries(resource->m_attributes));
    EXPECT_EQ(row.events, Entries(resource->m_events));
    EXPECT_EQ(row.properties, Entries(resource->m_properties));
    // LoadResources leaves the node name empty; it is filled when a plug-in is loaded with a name,
    // as a later test does through the probe.
    EXPECT_TRUE(resource->m_nodeName.IsEmpty());
  }
}

// Resources are not matched by key against those already listed, so two loads of four give eight.
// ReloadResources is the call that starts from an empty list.
TEST_F(ResourceListTest, LoadingAgainAppends) {
  MyResList list;
  list.LoadResources(m_system.get());
  list.LoadResources(m_system.get());
  EXPECT_EQ(8, list.GetNumResources());
}

TEST_F(ResourceListTest, AGivenSystemIsNeitherLoadedNorDestroyed) {
  ScSystem unloaded(-1, -1, -1, 1, L"N1", m_folder.Path().c_str());
  MyResList list;
  // The system has its node name and folder but Load was never called on it. The list must stay
  // empty, and IsPluginLoad must still give 0 afterwards, which shows that the list did not load
  // the system itself.
  list.LoadResources(&unloaded);
  EXPECT_EQ(0, list.GetNumResources()) << "the list only reads what the system holds";
  EXPECT_EQ(0, unloaded.IsPluginLoad());
  list.LoadResources(m_system.get());
  EXPECT_EQ(1, m_system->NumOfPlugins()) << "the caller's system is still whole";
  EXPECT_NE(nullptr, m_system->GetFirstResItem());
}

// The test keeps its own pointers to three resources it handed over. Reloading has to take them
// out of the list without deleting them; otherwise the reads and deletes at the end would touch
// freed memory.
TEST_F(ResourceListTest, ReloadDetachesTheOldResources) {
  MyResList list;
  MyResource* old[3];
  for (MyResource*& resource : old) {
    resource = new MyResource();
    resource->m_keyName = L"old";
    list.AddResource(resource);
  }
  list.ReloadResources(m_system.get());
  EXPECT_EQ((std::vector<std::wstring>{L"R1", L"R3", L"R4", L"D1"}), Keys(list));
  for (MyResource* resource : old) {
    EXPECT_STREQ(L"old", static_cast<const wchar_t*>(resource->m_keyName)) << "still alive";
    delete resource;  // detached: they are ours now
  }
}

// Only the plug-in's three resources are expected, as D1 belongs to the core. Their types are
// still resolved: index 0 is R1 with the keys of Line, and index 2 is R4 with event 7 of the
// 18-character type.
TEST_F(ResourceListTest, APluginsResourcesCarryTheNodeNamePassedIn) {
  MyResList list;
  ScPlugin* plugin = m_system->GetFirstPlugin();
  MyResListProbe::LoadPluginResource(list, plugin, L"WEST");
  ASSERT_EQ((std::vector<std::wstring>{L"R1", L"R3", L"R4"}), Keys(list));
  for (int i = 0; i < list.GetNumResources(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(L"WEST", static_cast<const wchar_t*>(list.GetResource(i)->m_nodeName));
  }
  EXPECT_EQ((std::vector<std::wstring>{L"a", L"ff"}), Entries(list.GetResource(0)->m_attributes));
  EXPECT_EQ((std::vector<std::wstring>{L"7"}), Entries(list.GetResource(2)->m_events));
  MyResListProbe::LoadPluginResource(list, nullptr, L"WEST");
  EXPECT_EQ(3, list.GetNumResources()) << "a null plug-in adds nothing";
}

// With no system given, the list finds folder and node through the settings under SV_PATHS_KEY.
// Both values are written before ReloadKVXPath, so that the reload picks up the scratch folder.
TEST_F(ResourceListTest, ANullSystemLoadsTheDefaultNodeOfItsOwn) {
  ScratchKey tree(L"Software\\Tavex");
  ASSERT_EQ(ERROR_SUCCESS, ScratchKey::SetText(SV_PATHS_KEY, L"NetworkPath", m_folder.Path()));
  ASSERT_EQ(ERROR_SUCCESS, ScratchKey::SetText(SV_PATHS_KEY, L"NodeName", L"N1"));
  ReloadKVXPath();
  MyResList list;
  list.LoadResources(nullptr);
  EXPECT_EQ((std::vector<std::wstring>{L"R1", L"R3", L"R4", L"D1"}), Keys(list));

  // Only the node name changes, the folder stays. No file of that name exists there, so the load
  // fails and the list must remain empty rather than fall back to N1.
  ScratchKey::SetText(SV_PATHS_KEY, L"NodeName", L"Missing");
  MyResList none;
  none.LoadResources(nullptr);
  EXPECT_EQ(0, none.GetNumResources()) << "a node that does not load lists nothing";
  // The key is deleted before the reload; in the other order the reload would take up the scratch
  // folder's path again and leave it for later tests in this process.
  ScratchKey::Delete(L"Software\\Tavex");
  ReloadKVXPath();
}

}  // namespace
