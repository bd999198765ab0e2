// Saves that must not reach the store: a group saved under the name of another stored group, and
// a save through a system of its own whose load failed. Each leaves the node's files byte for
// byte, the model's stored name and new mark as they were, sends no message, and its status
// says why.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "iface/sysconfig.h"
#include "schedules/my_res_group.h"
#include "tests/schedules/group_store_fixture.h"
#include "tests/schedules/stored_group.h"
#include "tests/support/cstring_print.h"
#include "tests/support/subman_mailslot.h"

namespace {

// Makes the last commit status of this thread SC_OK, so that a row sees its own save's status.
void ForgetLastCommit() { ScSystem().UpdateGroups(0); }

class FailedSaveTest : public GroupStoreTest {
 protected:
  // The node's files as they are now, by file name; a missing file is left out.
  std::map<std::wstring, std::string> NodeFiles() const {
    std::map<std::wstring, std::string> files;
    for (const wchar_t* extension : {L".res", L".grp", L".set"}) {
      const std::wstring name = std::wstring(InstalledNode::kNode) + extension;
      std::string bytes;
      if (m_node.Folder().Read(name, bytes)) files[name] = bytes;
    }
    return files;
  }
  // A row starts from the node's files as `files` holds them and a forgotten commit status.
  void StartRow(const std::map<std::wstring, std::string>& files) const {
    RestoreNodeFiles(files);
    ForgetLastCommit();
  }
  // Puts the node's files back as `files` holds them.
  void RestoreNodeFiles(const std::map<std::wstring, std::string>& files) const {
    for (const wchar_t* extension : {L".res", L".grp", L".set"}) {
      DeleteFileW(m_node.Folder().File(std::wstring(InstalledNode::kNode) + extension).c_str());
    }
    for (const auto& file : files) ASSERT_TRUE(m_node.Folder().Write(file.first, file.second));
  }
};

// How a row's save reaches the store, for its trace.
const char* Through(bool ownSystem) {
  return ownSystem ? ", through WriteOut(null)" : ", through a loaded system";
}

TEST_F(FailedSaveTest, ASaveUnderAnotherStoredGroupsNameIsRefusedAndBothGroupsStay) {
  SubmanMailslot manager;
  ASSERT_TRUE(manager.Created());
  struct Row {
    const char* what;
    bool loadedA;         // the stored group A as loading gives it, or a new group
    const wchar_t* name;  // the name it is saved under
    ScStatus expected;
    std::vector<std::wstring> stored;  // the stored groups after a save that went through
  };
  const Row rows[] = {
      {"A renamed to the stored Other", true, L"Other", SC_ERR_EXISTS, {}},
      {"a new group named like the stored Other", false, L"Other", SC_ERR_EXISTS, {}},
      {"a new group named like the stored A", false, L"A", SC_ERR_EXISTS, {}},
      // The editor finds groups by their names ignoring case: these would be two groups that
      // it takes for one.
      {"A renamed to the stored Other in small letters", true, L"other", SC_ERR_EXISTS, {}},
      {"a new group named like the stored A in small letters", false, L"a", SC_ERR_EXISTS, {}},
      {"a new group named like the stored Other in capitals", false, L"OTHER", SC_ERR_EXISTS,
       {}},
      // Saving a group under its own stored name replaces it, also with its letters changed.
      {"A saved as A", true, L"A", SC_OK, {L"Other", L"A"}},
      {"A renamed to a", true, L"a", SC_OK, {L"Other", L"a"}},
  };
  const std::map<std::wstring, std::string> before = NodeFiles();
  for (bool ownSystem : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(testing::Message() << row.what << Through(ownSystem));
      StartRow(before);
      MyResGroup group;
      if (row.loadedA) {
        LoadedA(group);
      } else {
        group.SetNewFlag();
      }
      group.SetName(row.name);
      const CString storedName = group.GetOrigName();
      const int newMark = group.m_isNew;
      auto system = LoadedSystem();

      group.WriteOut(ownSystem ? nullptr : system.get(), 1);

      if (!ownSystem) {
        EXPECT_EQ(row.expected, system->GetLastCommitStatus());
      }
      EXPECT_EQ(row.expected, ScLastCommitStatus());
      manager.TakeAll();
      if (row.expected == SC_OK) {
        EXPECT_EQ(row.stored, StoredGroupNames(nullptr));
        continue;
      }
      EXPECT_EQ(before, NodeFiles());
      EXPECT_EQ(storedName, group.GetOrigName());
      EXPECT_EQ(newMark, group.m_isNew);
      EXPECT_FALSE(manager.HasMessage());
    }
  }
}

TEST_F(FailedSaveTest, AStoreThatHoldsTwoNamesDifferingInCaseKeepsEachEditable) {
  // Written before the store refused such names: Keep and keep.
  ASSERT_TRUE(WriteGrp(R"({"format": 1, "groups": [{"name": "Keep", "desc": "first"},
                                                   {"name": "keep", "desc": "second"}]})"));
  auto loaded = LoadedSystem();
  ASSERT_EQ(2, loaded->NumOfGroups()) << "both load";
  struct Row {
    const char* what;
    const wchar_t* stored;  // the stored group saved, by its exact name
    const wchar_t* name;    // the name it is saved under
    ScStatus expected;
    std::vector<std::wstring> after;
  };
  const Row rows[] = {
      {"Keep saved under its name", L"Keep", L"Keep", SC_OK, {L"keep", L"Keep"}},
      {"keep saved under its name", L"keep", L"keep", SC_OK, {L"Keep", L"keep"}},
      {"keep renamed to KEEP, a third such name", L"keep", L"KEEP", SC_ERR_EXISTS, {}},
      {"keep renamed to Kept", L"keep", L"Kept", SC_OK, {L"Keep", L"Kept"}},
  };
  const std::map<std::wstring, std::string> before = NodeFiles();
  for (bool ownSystem : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(testing::Message() << row.what << Through(ownSystem));
      StartRow(before);
      MyResGroup group;
      group.SetName(row.stored);
      group.SetOrigName(row.stored);
      CString description(L"saved");
      group.SetDescription(&description);
      group.SetName(row.name);
      auto system = LoadedSystem();
      group.WriteOut(ownSystem ? nullptr : system.get(), 0);
      EXPECT_EQ(row.expected, ScLastCommitStatus());
      if (row.expected != SC_OK) {
        EXPECT_EQ(before, NodeFiles());
        continue;
      }
      EXPECT_EQ(row.after, StoredGroupNames(nullptr));
      EXPECT_EQ(L"saved", ReadStoredGroup(nullptr, row.name).description);
    }
  }
}

TEST_F(FailedSaveTest, WithoutASystemADamagedOrUnreadableNodeFileStoresNothing) {
  SubmanMailslot manager;
  ASSERT_TRUE(manager.Created());
  struct Row {
    const char* what;
    const wchar_t* extension;  // the node file that is damaged or held
    const char* bytes;         // its damaged text, or null: the intact file is held unshared
    ScStatus expected;
  };
  const Row rows[] = {
      {".res not JSON", L".res", "{\"format\": 1, \"plugins\": [", SC_ERR_PARSE},
      {".res of wrong content", L".res", R"({"format": 1, "plugins": {}})", SC_ERR_FORMAT},
      {".res held by another program", L".res", nullptr, SC_ERR_IO},
      {".grp not JSON", L".grp", "{\"format\": 1, \"groups\": [", SC_ERR_PARSE},
      {".grp of a later format", L".grp", R"({"format": 2, "groups": []})", SC_ERR_VERSION},
      {".grp held by another program", L".grp", nullptr, SC_ERR_IO},
      {".set not JSON", L".set", "{\"format\": 1, ", SC_ERR_PARSE},
      {".set of wrong content", L".set", R"({"format": 1, "settings": [1]})", SC_ERR_FORMAT},
  };
  const std::map<std::wstring, std::string> intact = NodeFiles();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    RestoreNodeFiles(intact);
    const std::wstring name = std::wstring(InstalledNode::kNode) + row.extension;
    if (row.bytes) {
      ASSERT_TRUE(m_node.Folder().Write(name, row.bytes));
    } else if (!m_node.Folder().Exists(name)) {
      ASSERT_TRUE(m_node.Folder().Write(name, "{\"format\": 1}"));
    }
    const std::map<std::wstring, std::string> before = NodeFiles();
    HANDLE held = INVALID_HANDLE_VALUE;
    if (!row.bytes) {
      held = CreateFileW(m_node.Folder().File(name).c_str(), GENERIC_READ, 0, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      ASSERT_NE(INVALID_HANDLE_VALUE, held);
    }
    ForgetLastCommit();
    // A renamed group whose property takes its value from the resource types of ".res".
    MyResGroup group;
    LoadedA(group);
    group.SetName(L"B");
    AddKey(group.m_properties, L"Speed");

    group.WriteOut(nullptr, 1);

    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    EXPECT_EQ(row.expected, ScLastCommitStatus());
    EXPECT_EQ(before, NodeFiles());
    EXPECT_FALSE(m_node.Folder().Exists(GrpName() + L".tmp"));
    EXPECT_EQ(L"A", group.GetOrigName());
    EXPECT_FALSE(manager.HasMessage());
  }
}

}  // namespace
