// zqedit's create and rename commands: a save that reaches the store says so and exits 0; one
// that does not says why, exits 1 and leaves the node's group file byte for byte.
#include <windows.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/installed_node.h"
#include "tests/support/scratch_folder.h"

namespace {

// The names of the groups of a ".grp" text, in stored order.
std::vector<std::string> StoredNames(const std::string& grp) {
  std::vector<std::string> names;
  nlohmann::json doc = nlohmann::json::parse(grp, nullptr, false);
  if (doc.is_discarded()) return names;
  for (const nlohmann::json& group : doc["groups"]) names.push_back(group.value("name", ""));
  return names;
}

const char kGroups[] = R"([{"name": "A", "desc": "first"}, {"name": "Other"}])";

class SaveCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_node.WriteRes("[]"));
    ASSERT_TRUE(m_node.WriteGroups(kGroups));
  }
  std::wstring NodeFile(const wchar_t* extension) const { return m_node.NodeFile(extension); }
  std::string GrpBytes() const { return m_node.GrpBytes(); }

  InstalledNode m_node;
};

TEST_F(SaveCommandTest, TheUserIsToldWhetherTheSaveReachedTheStore) {
  struct Row {
    const char* what;
    const wchar_t* arguments;
    const wchar_t* held;  // a node file another program keeps open meanwhile, or null
    DWORD share;          // how that program shares it
    long exitCode;
    const char* says;     // a line of the output
    std::vector<std::string> groups;  // the stored groups afterwards; empty: the file unchanged
  };
  const Row rows[] = {
      {"a rename onto a stored name", L"rename A Other", nullptr, 0, 1,
       "zqedit: the group \"Other\" was not saved: another group is already stored under that "
       "name (status 8)",
       {}},
      {"a new group named like a stored one", L"create A", nullptr, 0, 1,
       "zqedit: the group \"A\" was not saved: another group is already stored under that name "
       "(status 8)",
       {}},
      {"another writer keeps the lock", L"create New", L".grp.lock", 0, 1,
       "zqedit: the group \"New\" was not saved: another program kept the node's store locked; "
       "try again (status 6)",
       {}},
      {"a reader keeps the group file open", L"create New", L".grp",
       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 1,
       "zqedit: the group \"New\" was not saved: a node file could not be read or replaced "
       "(another program may hold it open) (status 5)",
       {}},
      {"a group the node does not have", L"rename Nowhere B", nullptr, 0, 1,
       "zqedit: the node has no group \"Nowhere\"", {}},
      {"a rename onto a free name", L"rename A B", nullptr, 0, 0, "the group \"B\" is saved",
       {"Other", "B"}},
      {"a new group", L"create New", nullptr, 0, 0, "the group \"New\" is saved",
       {"A", "Other", "New"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(m_node.WriteGroups(kGroups));
    const std::string before = GrpBytes();
    HANDLE held = INVALID_HANDLE_VALUE;
    if (row.held) {
      held = CreateFileW(NodeFile(row.held).c_str(), GENERIC_READ, row.share, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      ASSERT_NE(INVALID_HANDLE_VALUE, held);
    }
    ChildProcess editor;
    ASSERT_TRUE(editor.Start(L"zqedit.exe", row.arguments));
    const std::string output = editor.ReadAll();
    const long exitCode = editor.ExitCode();
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    DeleteFileW(NodeFile(L".grp.lock").c_str());

    EXPECT_EQ(row.exitCode, exitCode) << output;
    EXPECT_NE(std::string::npos, output.find(row.says)) << output;
    if (row.groups.empty()) {
      EXPECT_EQ(before, GrpBytes());
    } else {
      EXPECT_EQ(row.groups, StoredNames(GrpBytes()));
    }
    EXPECT_FALSE(m_node.Folder().Exists(std::wstring(InstalledNode::kNode) + L".grp.tmp"));
  }
}

}  // namespace
