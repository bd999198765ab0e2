// The installation paths, the default node and the multinode description, over the real
// registry and real files; and what the system configuration finds through them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "iface/services.h"
#include "iface/sysconfig.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/scratch_key.h"
#include "tests/support/store_text.h"

using storetest::Text;

namespace {

class InstallationTest : public testing::Test {
 protected:
  // The registry values must stand before ReloadKVXPath, since the paths are read there and kept
  // afterwards. NetworkPath points at the scratch folder, so a file a test writes there is found
  // as a file of the installation.
  void SetUp() override {
    ASSERT_EQ(ERROR_SUCCESS, ScratchKey::SetText(SV_PATHS_KEY, L"RootPath", L"C:\\Tavex"));
    ASSERT_EQ(ERROR_SUCCESS, ScratchKey::SetText(SV_PATHS_KEY, L"NetworkPath", m_folder.Path()));
    ASSERT_EQ(SV_OK, ReloadKVXPath());
  }
  void TearDown() override { ReloadKVXPath(); }  // forget the paths of this test

  // On input the size counts the terminating null as well, hence the extra character in both the
  // buffer and the size.
  static std::wstring ComputerName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    GetComputerNameW(name, &size);
    return name;
  }

  // Both members are constructed before SetUp runs, which already writes below the key and asks
  // the folder for its path.
  ScratchKey m_key{L"Software\\Tavex"};
  ScratchFolder m_folder;
};

TEST_F(InstallationTest, PathsComeFromTheRegistryAndAreReadAgainOnRequest) {
  RWWString root, network;
  EXPECT_EQ(SV_OK, GetRootPath(root));
  EXPECT_EQ(L"C:\\Tavex", Text(root));
  EXPECT_EQ(SV_OK, GetLNetworkPath(network));
  EXPECT_EQ(m_folder.Path(), Text(network));

  ScratchKey::SetText(SV_PATHS_KEY, L"RootPath", L"D:\\Other");
  GetRootPath(root);
  EXPECT_EQ(L"C:\\Tavex", Text(root)) << "kept until reloaded";
  ReloadKVXPath();
  GetRootPath(root);
  EXPECT_EQ(L"D:\\Other", Text(root));

  // The variable still holds the folder's path from the first call, so the empty text at the end
  // shows that a failed GetLNetworkPath clears its output instead of leaving the old value.
  ScratchKey::Delete(SV_PATHS_KEY);
  EXPECT_EQ(SV_ERR_NOT_FOUND, ReloadKVXPath());
  EXPECT_EQ(SV_ERR_NOT_FOUND, GetLNetworkPath(network));
  EXPECT_EQ(L"", Text(network));
}

// Unlike the paths, the node name takes effect without ReloadKVXPath: the same LocalInfo answers
// differently after each SetText.
TEST_F(InstallationTest, TheDefaultNodeIsTheComputerUnlessTheInstallationNamesAnother) {
  LocalInfo local;
  EXPECT_EQ(ComputerName(), Text(local.GetDefaultNodeName()));
  ScratchKey::SetText(SV_PATHS_KEY, L"NodeName", L"");
  EXPECT_EQ(ComputerName(), Text(local.GetDefaultNodeName())) << "an empty name names nothing";
  ScratchKey::SetText(SV_PATHS_KEY, L"NodeName", L"EAST1");
  EXPECT_EQ(L"EAST1", Text(local.GetDefaultNodeName()));
  // A node given a name of its own keeps it, and still reports the installation's default
  // separately.
  NodeInfo node(L"WEST");
  EXPECT_EQ(L"WEST", Text(node.GetNodeName()));
  EXPECT_EQ(L"EAST1", Text(node.GetDefaultNodeName()));
}

TEST_F(InstallationTest, AnEmptyNodeNameAddressesTheDefaultNodeInTheNetworkPath) {
  ScratchKey::SetText(SV_PATHS_KEY, L"NodeName", L"EAST1");
  ASSERT_TRUE(m_folder.Write(L"EAST1.res",
                             R"({"format": 1, "plugins": [{"name": "P", "label": "East"}],
                                 "cores": [{"name": "K", "label": "Core"}]})"));
  ASSERT_TRUE(m_folder.Write(L"EAST1.grp", R"({"format": 1, "groups": []})"));
  // Neither the constructor nor Load is given a node name, so EAST1 can only come from the
  // NodeName value, and it selects EAST1.res and EAST1.grp.
  ScSystem system(-1, -1, -1, 1, nullptr, nullptr);
  EXPECT_EQ(SC_OK, system.Load(-1, 3, 3, 0, L"", nullptr));
  EXPECT_EQ(L"EAST1", Text(system.GetNodeName()));
  // The file holds two entries, but K stands under "cores" and is not counted as a plug-in.
  ASSERT_EQ(1, system.NumOfPlugins());
  EXPECT_EQ(L"East", Text(system.GetFirstPlugin()->GetLabel()));

  // A plug-in loaded by name comes from the default node too.
  ScPlugin plugin(0);
  EXPECT_EQ(SC_OK, plugin.Load(L"P", 0));
  EXPECT_EQ(1, plugin.isLoaded());
  EXPECT_EQ(L"East", Text(plugin.GetLabel()));
  // The object still holds P here; a failed load drops it, so isLoaded goes from 1 to 0.
  EXPECT_EQ(SC_ERR_NOT_FOUND, plugin.Load(L"K", 0)) << "K is a core";
  EXPECT_EQ(0, plugin.isLoaded());
  EXPECT_EQ(SC_OK, plugin.Load(L"K", 1)) << "with anyKind the cores count too";
  plugin.Unload();
  EXPECT_EQ(0, plugin.isLoaded());
  EXPECT_EQ(0, plugin.GetNumOfAttributes());
  // Constructed with 1 instead of 0, the object finds K even though anyKind is 0.
  ScPlugin core(1);
  EXPECT_EQ(SC_OK, core.Load(L"K", 0));
}

TEST_F(InstallationTest, TheMultinodeFileListsTheNodes) {
  struct Row {
    const char* what;
    const char* text;  // null: no file
    SvStatus expected;
    // Empty means that no multinode installation is expected, whatever the status.
    std::vector<std::wstring> nodes;
  };
  const Row rows[] = {
      {"no file: a single node", nullptr, SV_ERR_NOT_FOUND, {}},
      {"two nodes", R"({"format": 1, "nodes": ["A", "B"]})", SV_OK, {L"A", L"B"}},
      {"a node that is no text", R"({"format": 1, "nodes": ["A", 2]})", SV_ERR_FORMAT, {}},
      {"not JSON", "{", SV_ERR_FORMAT, {}},
      {"an empty name", R"({"format": 1, "nodes": [""]})", SV_ERR_FORMAT, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The row without a file needs it absent wherever it stands in the table; on a fresh folder
    // there is nothing to delete, so the result is ignored.
    DeleteFileW(m_folder.File(SV_MULTINODE_FILE).c_str());
    if (row.text) {
      ASSERT_TRUE(m_folder.Write(SV_MULTINODE_FILE, row.text));
    }
    Multinode multinode;
    EXPECT_EQ(row.expected, multinode.ReadMultinodeFile());
    EXPECT_EQ(row.nodes.empty() ? 0 : 1, multinode.IsMultinode());
    // One bad entry rejects the whole list: for "A" followed by 2 the count is 0, not 1.
    ASSERT_EQ(static_cast<int>(row.nodes.size()), multinode.GetNumofNodes());
    for (size_t i = 0; i < row.nodes.size(); ++i) {
      EXPECT_EQ(row.nodes[i], Text(multinode.GetNodeInfo(static_cast<int>(i))->GetNodeName()));
    }
    // Valid indexes run from 0 to the count less one: with two nodes, -1 and 2 give null, and
    // after a failed read 0 already does.
    EXPECT_EQ(nullptr, multinode.GetNodeInfo(-1));
    EXPECT_EQ(nullptr, multinode.GetNodeInfo(multinode.GetNumofNodes()));
    Multinode copy(multinode);
    EXPECT_EQ(multinode.GetNumofNodes(), copy.GetNumofNodes());
  }
}

}  // namespace
