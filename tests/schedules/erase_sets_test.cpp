// Emptying a group's schedule sets on every node: the multinode description's nodes, or else
// the default node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schedules/my_res_group.h"
#include "tests/schedules/group_store_fixture.h"
#include "tests/schedules/stored_group.h"
#include "tests/support/store_text.h"

// Reaches the private operation under test.
class MyResGroupTestPeer {
 public:
  static void EraseGroupSets(MyResGroup& group) { group.EraseGroupSets(); }
};

namespace {

// A node file with the group A (one set) and the group B (one set).
std::string TwoGroups() {
  const std::string set = R"([{"name": "S", "schedules": [{"name": "S", "view": {"type": 1,
      "dayMaps": [")" + storetest::DayMapHex(0, 11) + R"("]}}], "resources": ["r1"]}])";
  return R"({"format": 1, "groups": [{"name": "A", "attributes": [4], "sets": )" + set +
         R"(}, {"name": "B", "sets": )" + set + "}]}";
}

class EraseGroupSetsTest : public GroupStoreTest {};

TEST_F(EraseGroupSetsTest, OnASingleNodeTheDefaultNodesSetsGo) {
  MyResGroup group;
  LoadedA(group);
  group.SetName(L"Renamed");  // the stored name is the one that counts
  MyResGroupTestPeer::EraseGroupSets(group);
  StoredGroup a = ReadStoredGroup(nullptr, L"A");
  ASSERT_TRUE(a.found);
  EXPECT_EQ(0u, a.sets.size());
  EXPECT_EQ((std::vector<long long>{1}), a.attributes) << "the group itself stays";
  EXPECT_EQ(1u, ReadStoredGroup(nullptr, L"Other").sets.size());
}

TEST_F(EraseGroupSetsTest, OnAMultinodeInstallationEveryListedNodesSetsGo) {
  const ScratchFolder& folder = m_node.Folder();
  ASSERT_TRUE(folder.Write(L"multinode.json", R"({"format": 1, "nodes": ["N1", "N2"]})"));
  ASSERT_TRUE(folder.Write(L"N1.grp", TwoGroups()));
  ASSERT_TRUE(folder.Write(L"N2.grp", TwoGroups()));
  MyResGroup group;
  LoadedA(group);
  MyResGroupTestPeer::EraseGroupSets(group);
  for (const wchar_t* node : {L"N1", L"N2"}) {
    SCOPED_TRACE(testing::Message() << static_cast<char>(node[1]));
    StoredGroup a = ReadStoredGroup(node, L"A");
    ASSERT_TRUE(a.found);
    EXPECT_EQ(0u, a.sets.size());
    EXPECT_EQ((std::vector<long long>{4}), a.attributes);
    EXPECT_EQ(1u, ReadStoredGroup(node, L"B").sets.size());
  }
  EXPECT_EQ(1u, ReadStoredGroup(nullptr, L"A").sets.size())
      << "the default node is not listed, so its sets stay";
}

}  // namespace
