// Every stored group read into ResRoot: its tables, its schedules, the progress label and steps,
// and Cancel.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/cprogress.h"
#include "iface/sysconfig.h"
#include "schedules/my_res_group.h"
#include "tests/schedules/node_store_fixture.h"
#include "tests/schedules/schedule_text.h"
#include "tests/support/cstring_print.h"
#include "tests/support/progress_spy.h"
#include "tree/globals.h"

namespace {

// A progress dialog whose label the test can read while it is not shown.
class ReadableProgress : public CProgress {
 public:
  ReadableProgress() : CProgress(CString(L"Loading configuration..."), 0, 100, 1) {}
  CString Label() const { return m_label; }
};

// The keys of `table` in filing order, separated by blanks; "!" marks a key with a value.
std::string KeysText(const hashTable& table) {
  std::string text;
  void* cursor = nullptr;
  CString key;
  void* value = nullptr;
  while (table.GetNext(cursor, key, value)) {
    if (!text.empty()) text += " ";
    for (const wchar_t* p = key; *p; ++p) text += static_cast<char>(*p);
    if (value != nullptr) text += "!";
  }
  return text;
}

// `count` groups G1, G2 ... without sets, as a JSON array.
std::string PlainGroups(int count) {
  std::string json = "[";
  for (int i = 1; i <= count; ++i) {
    if (i > 1) json += ", ";
    json += "{\"name\": \"G" + std::to_string(i) + "\"}";
  }
  return json + "]";
}

// Starts and ends with an empty ResRoot; loads the node store that each test writes.
class GroupLoading : public ::testing::Test {
 protected:
  GroupLoading() : system(-1, -1, -1, 1, nullptr, nullptr) { EmptyResRoot(); }
  ~GroupLoading() override { EmptyResRoot(); }

  static void EmptyResRoot() {
    while (MyResGroup* group = ResRoot.GetResGroup(0)) delete ResRoot.RemoveResGroup(group);
  }

  void Write(const std::string& groupsJson) {
    ASSERT_TRUE(store.WriteGroups(groupsJson));
    ASSERT_EQ(SC_OK, store.Load(system));
  }

  static std::wstring Name(int index) { return Text(ResRoot.GetResGroup(index)->GetName()); }

  NodeStore store;
  ScSystem system;
};

TEST_F(GroupLoading, WithoutGroupsOnlyTheLabelIsSet) {
  Write("[]");
  ReadableProgress progress;
  EXPECT_EQ(1, ResRoot.LoadResourceGroups(&system, &progress));
  EXPECT_EQ(0, ResRoot.GetNumResGroups());
  EXPECT_EQ(std::wstring(L"Loading Resource Groups..."), Text(progress.Label()));
}

TEST_F(GroupLoading, AGroupCarriesItsNamesTypeDescriptionAndTables) {
  Write(R"([{"name": "Night Shift", "desc": "After hours", "type": 7,
             "attributes": [26, -1, 0], "events": [5, 6],
             "properties": [{"key": "Colour", "values": ["red"]}, {"key": "Size"}],
             "sets": [{"name": "Night", "schedules": [], "resources": ["A"]}]}])");
  ReadableProgress progress;
  ASSERT_EQ(1, ResRoot.LoadResourceGroups(&system, &progress));
  ASSERT_EQ(1, ResRoot.GetNumResGroups());
  MyResGroup* group = ResRoot.GetResGroup(0);
  EXPECT_EQ(std::wstring(L"Night Shift"), Text(group->GetName()));
  EXPECT_EQ(std::wstring(L"Night Shift"), Text(group->GetOrigName()));
  CString description(L"sentinel");
  group->GetDescription(&description);
  EXPECT_EQ(std::wstring(L"After hours"), Text(description));
  EXPECT_EQ(7, group->m_groupType);
  EXPECT_EQ(0, group->m_isNew);
  // Identifiers as "%I64x" text: lower case, no leading zeros, -1 as sixteen f.
  EXPECT_EQ("1a ffffffffffffffff 0", KeysText(group->m_attributes));
  EXPECT_EQ("Colour Size", KeysText(group->m_properties));
  // Read as the attributes are, so that the next write keeps them.
  EXPECT_EQ("5 6", KeysText(group->m_events));
  ASSERT_EQ(1, group->m_schedules.GetCount());
  MySchedule* night = nullptr;
  ASSERT_EQ(1, group->GetSchedule(0, &night));
  EXPECT_EQ(std::wstring(L"Night"), Text(night->m_name));
  EXPECT_EQ("A/A@NODEA", ResourcesText(*night));
}

// The groups of one load hold one text of each node and resource name, yet every copy changes
// alone: editing a resource of one group, or renaming a group, leaves every other string as
// it was read.
TEST_F(GroupLoading, GroupsOfOneLoadShareTheirNamesAndChangeApart) {
  Write(R"([{"name": "Day", "sets": [{"name": "S", "schedules": [], "resources": ["A", "B"]}]},
            {"name": "Night", "sets": [{"name": "S", "schedules": [], "resources": ["B", "C"]}]}])");
  ASSERT_EQ(1, ResRoot.LoadResourceGroups(&system, nullptr));
  ASSERT_EQ(2, ResRoot.GetNumResGroups());
  MySchedule* day = nullptr;
  MySchedule* night = nullptr;
  ASSERT_EQ(1, ResRoot.GetResGroup(0)->GetSchedule(0, &day));
  ASSERT_EQ(1, ResRoot.GetResGroup(1)->GetSchedule(0, &night));
  MyResource& dayB = day->m_resources.GetTail();
  MyResource& nightB = night->m_resources.GetHead();
  EXPECT_EQ(static_cast<const wchar_t*>(dayB.m_keyName),
            static_cast<const wchar_t*>(nightB.m_keyName))
      << "one text of B";
  EXPECT_EQ(static_cast<const wchar_t*>(dayB.m_nodeName),
            static_cast<const wchar_t*>(night->m_resources.GetTail().m_nodeName))
      << "one text of the node";

  dayB.m_keyName += L"2";
  dayB.SetName(CString(L"Bee"));
  dayB.m_nodeName.SetAt(0, L'X');
  ResRoot.GetResGroup(1)->SetName(CString(L"Late"));
  EXPECT_EQ("A/A@NODEA Bee/B2@XODEA", ResourcesText(*day));
  EXPECT_EQ("B/B@NODEA C/C@NODEA", ResourcesText(*night));
  EXPECT_EQ(std::wstring(L"Late"), Name(1));
  EXPECT_EQ(std::wstring(L"Night"), Text(ResRoot.GetResGroup(1)->GetOrigName()));
}

TEST_F(GroupLoading, GroupsFollowTheSystemsOrderAndASecondLoadAddsThemAgain) {
  Write(PlainGroups(3));
  ReadableProgress progress;
  ASSERT_EQ(1, ResRoot.LoadResourceGroups(&system, &progress));
  ASSERT_EQ(1, ResRoot.LoadResourceGroups(&system, &progress));
  ASSERT_EQ(6, ResRoot.GetNumResGroups());
  const wchar_t* expected[] = {L"G1", L"G2", L"G3", L"G1", L"G2", L"G3"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(std::wstring(expected[i]), Name(i)) << "group " << i;
}

TEST_F(GroupLoading, TheShownDialogStepsOncePerGroup) {
  Write(PlainGroups(4));
  ProgressSpy spy;
  ASSERT_TRUE(spy.Active());
  CProgress progress(CString(L"Loading configuration..."), 0, 4, 1);
  progress.Show();
  ASSERT_EQ(1, ResRoot.LoadResourceGroups(&system, &progress));
  progress.Remove();
  EXPECT_EQ(4, spy.steps);
  ASSERT_FALSE(spy.captions.empty());
  EXPECT_EQ(std::wstring(L"Loading Resource Groups..."), spy.captions.back());
  EXPECT_EQ(4, ResRoot.GetNumResGroups());
}

TEST_F(GroupLoading, CancelKeepsTheGroupsReadSoFar) {
  struct Row {
    const char* what;
    int cancelAtStep;  // 0: never
    int groups;        // groups in ResRoot afterwards
    int result;
  };
  const Row rows[] = {
      {"never cancelled", 0, 5, 1},
      // The group during which Cancel came is already in ResRoot.
      {"cancelled while the first group is stepped", 1, 1, 0},
      {"cancelled after the second of five", 2, 2, 0},
      {"cancelled at the last group", 5, 5, 0},
  };
  Write(PlainGroups(5));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EmptyResRoot();
    ProgressSpy spy;
    ASSERT_TRUE(spy.Active());
    spy.CancelAtStep(row.cancelAtStep);
    CProgress progress(CString(L"Loading configuration..."), 0, 5, 1);
    progress.Show();
    EXPECT_EQ(row.result, ResRoot.LoadResourceGroups(&system, &progress));
    progress.Remove();
    ASSERT_EQ(row.groups, ResRoot.GetNumResGroups());
    EXPECT_EQ(std::wstring(L"G") + std::to_wstring(row.groups), Name(row.groups - 1));
  }
}

TEST_F(GroupLoading, ADialogNeverShownCannotCancel) {
  Write(PlainGroups(3));
  ProgressSpy spy;
  spy.CancelAtStep(1);
  ReadableProgress progress;
  EXPECT_EQ(1, ResRoot.LoadResourceGroups(&system, &progress));
  EXPECT_EQ(3, ResRoot.GetNumResGroups());
  EXPECT_EQ(0, spy.steps) << "no bar to step";
}

TEST_F(GroupLoading, NullArgumentsAreANullSystemAndADialogNeverShown) {
  ReadableProgress progress;
  EXPECT_EQ(1, ResRoot.LoadResourceGroups(nullptr, &progress));
  EXPECT_EQ(std::wstring(L"Loading Resource Groups..."), Text(progress.Label()));
  Write(PlainGroups(2));
  EXPECT_EQ(1, ResRoot.LoadResourceGroups(&system, nullptr));
  EXPECT_EQ(2, ResRoot.GetNumResGroups());
}

}  // namespace
