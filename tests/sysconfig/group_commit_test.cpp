// Writing groups to the node store: what is committed loads back equal, a commit changes only
// the groups it names, and a damaged or locked file is never written over.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "iface/sysconfig.h"
#include "tests/support/scratch_folder.h"
#include "tests/sysconfig/store_text.h"

using storetest::DayMapHex;
using storetest::GroupNames;
using storetest::Ids;
using storetest::Text;

namespace {

// Queues group changes on one ScSystem, commits them, and checks the result through the raw file
// or through another ScSystem that loads it. AddGroupAndSet, DeleteGroup and ReplaceGroupSet leave
// N1.grp alone until UpdateGroups(1) writes them, while UpdateGroups(0) drops them. Writer and
// reader have only the scratch folder in common, so whatever a reader sees must have gone through
// the file.
const wchar_t kNode[] = L"N1";

class GroupCommitTest : public testing::Test {
 protected:
  // A system addressing node N1 in the scratch folder, never loaded.
  std::unique_ptr<ScSystem> Unloaded() {
    return std::make_unique<ScSystem>(1, -1, -1, 1, kNode, m_folder.Path().c_str());
  }
  // A system that has read the groups of N1; `status` receives the load status.
  std::unique_ptr<ScSystem> Loaded(ScStatus* status = nullptr) {
    auto system = Unloaded();
    // The system is returned even when loading fails; a test that depends on the load has to pass
    // `status` and check it.
    ScStatus rc = system->LoadGroups(1, 1, nullptr, nullptr);
    if (status) *status = rc;
    return system;
  }
  // Returns the raw text, so a comparison also notices a rewrite that changes only spacing or key
  // order.
  std::string GrpBytes() const {
    std::string bytes;
    m_folder.Read(L"N1.grp", bytes);
    return bytes;
  }

  ScratchFolder m_folder;
};

// A weekly schedule set: map 3 with slots 108..203 set, resources A and B.
ScScheduleSet WeeklySet(const wchar_t* name) {
  ScDayMap maps[7];
  // Both ends are inclusive, which sets 96 slots in one map of seven. The uneven pattern makes a
  // mix-up of map or slot order visible.
  for (int slot = 108; slot <= 203; ++slot) maps[3].Set(slot, 1);
  ScView view;
  view.SetViewType(2);
  view.SetDayMap(maps, 7);
  ScSchedule schedule;
  schedule.SetSchName(name);
  schedule.SetView(&view);
  ScScheduleSet set(name);
  set.AddIncSch(&schedule);
  set.AddResNameInSet(L"A");
  set.AddResNameInSet(L"B");
  // The maps, the view and the schedule end with this function, so the returned set must not point
  // at them.
  return set;
}

// A yearly schedule set whose map 59 (29 February) has slot 0 set.
ScScheduleSet YearlySet(const wchar_t* name) {
  std::vector<ScDayMap> maps(SC_YEARLY_DAYMAPS);
  // Maps count from 0: January takes 0 to 30 and February starts at 31, so 31 + 28 = 59 is the
  // leap day.
  maps[59].Set(0, 1);
  ScView view;
  view.SetViewType(6);
  view.SetDayMap(maps.data(), SC_YEARLY_DAYMAPS);
  ScSchedule schedule;
  schedule.SetSchName(name);
  schedule.SetView(&view);
  ScScheduleSet set(name);
  set.AddIncSch(&schedule);
  return set;
}

// Fills each kind of field that the round trip compares. The group is allocated with new because
// AddGroupAndSet takes a pointer, and the caller does not delete it afterwards.
ScGroup* NightShift() {
  auto* group = new ScGroup(L"Night Shift", L"after hours", 3);
  RWOrdered attributes, events, properties;
  // The negative value shows whether the sign survives being stored.
  storetest::FillIds(attributes, {26, -1});
  storetest::FillIds(events, {5});
  auto* host = new ScProperties();
  host->SetKeyname(CollectableWString(L"Host"));
  host->AddValue(L"alpha");
  host->AddValue(L"beta");
  properties.insert(host);
  group->SetAttributes(attributes);
  group->SetEvents(events);
  group->SetProperties(properties);
  return group;
}

// The writer's block closes before the reader exists, so the reader cannot borrow anything from
// the writer's memory.
TEST_F(GroupCommitTest, WhatIsCommittedLoadsBackEqual) {
  {
    auto writer = Unloaded();
    ScGroupSchSetList sets;
    sets.SetBelongGroup(L"Night Shift");
    ScScheduleSet weekly = WeeklySet(L"Week");
    ScScheduleSet yearly = YearlySet(L"Leap");
    sets.AddSchSet(&weekly);
    sets.AddSchSet(&yearly);
    // The null argument records the group without sets; ReplaceGroupSet then supplies both sets,
    // and one commit writes the two changes together.
    ASSERT_EQ(SC_OK, writer->AddGroupAndSet(NightShift(), nullptr));
    ASSERT_EQ(SC_OK, writer->ReplaceGroupSet(L"Night Shift", sets));
    ASSERT_EQ(SC_OK, writer->UpdateGroups(1));
  }
  ScStatus status = -1;
  auto reader = Loaded(&status);
  ASSERT_EQ(SC_OK, status);
  ASSERT_EQ(1, reader->NumOfGroups());
  ScGroup* group = reader->GetFirstGroup();
  EXPECT_EQ(L"Night Shift", Text(group->GetGroupName()));
  EXPECT_EQ(L"after hours", Text(group->GetDesc()));
  EXPECT_EQ(3u, group->GetGroupType());
  RWOrdered list;
  group->GetAttributes(list);
  EXPECT_EQ((std::vector<long long>{26, -1}), Ids(list));
  // Frees the objects and empties the list before the next getter fills it. A leftover entry would
  // be counted again, or be cast to the wrong type once the list holds properties.
  list.clearAndDestroy();
  group->GetEvents(list);
  EXPECT_EQ((std::vector<long long>{5}), Ids(list));
  list.clearAndDestroy();
  group->GetProperties(list);
  ASSERT_EQ(1u, list.entries());
  auto* property = static_cast<ScProperties*>(list[0]);
  EXPECT_EQ(L"Host", Text(property->GetKeyname()));
  ASSERT_EQ(2u, property->GetValues().entries());
  EXPECT_EQ(L"beta", Text(*static_cast<CollectableWString*>(property->GetValues()[1])));
  list.clearAndDestroy();

  ScGroupSchSetList sets;
  ASSERT_EQ(SC_OK, reader->GetGroupSet(L"Night Shift", sets));
  RWOrdered all;
  sets.GetAllSchSets(all);
  ASSERT_EQ(2u, all.entries());
  auto* weekly = static_cast<ScScheduleSet*>(all[0]);
  EXPECT_EQ(L"Week", Text(weekly->GetSetName()));
  ASSERT_EQ(1, weekly->TotalIncSch());
  ScView* view = weekly->GetFirstIncSch()->GetView();
  EXPECT_EQ(2, view->GetViewType());
  ASSERT_EQ(7, view->GetTotalDayMap());
  // Clear slots are compared as well as set ones, so a range shifted by one fails at slot 107 or
  // 204 of map 3.
  for (int map = 0; map < 7; ++map) {
    for (int slot = 0; slot < SC_DAYMAP_SLOTS; ++slot) {
      int expected = map == 3 && slot >= 108 && slot <= 203 ? 1 : 0;
      ASSERT_EQ(expected, view->GetDayMap()[map].iGet(slot)) << "map " << map << " slot " << slot;
    }
  }
  ASSERT_EQ(2, weekly->TotalResNameInSet());
  // GetFirstResName starts the walk and GetNextResName continues it, so these two checks must stay
  // in this order.
  EXPECT_EQ(L"A", Text(weekly->GetFirstResName()));
  EXPECT_EQ(L"B", Text(weekly->GetNextResName()));
  auto* yearly = static_cast<ScScheduleSet*>(all[1]);
  ScView* leap = yearly->GetFirstIncSch()->GetView();
  EXPECT_EQ(6, leap->GetViewType());
  ASSERT_EQ(SC_YEARLY_DAYMAPS, leap->GetTotalDayMap());
  EXPECT_EQ(1, leap->GetDayMap()[59].iGet(0));
  // Slot 1 of the same map and slot 0 of the map before are the neighbours that an error of one
  // slot or one day would set.
  EXPECT_EQ(0, leap->GetDayMap()[59].iGet(1));
  EXPECT_EQ(0, leap->GetDayMap()[58].iGet(0));
  EXPECT_EQ(0, yearly->TotalResNameInSet());
}

// The writer never loads, so it holds no copy of A or C; the commit has to take them from the file
// and put them back, fields it does not know included.
TEST_F(GroupCommitTest, CommitThroughAnUnloadedSystemKeepsEveryOtherGroup) {
  // B carries a field this library does not know; A and C must come through byte-equal as JSON.
  const std::string before =
      R"({"format": 1, "groups": [
        {"name": "A", "desc": "first", "attributes": [1, 2], "sets": [
          {"name": "S", "schedules": [{"name": "S", "view": {"type": 1, "dayMaps": [")" +
      DayMapHex(0, 11) + R"("]}}], "resources": ["r1"]}]},
        {"name": "B", "note": "kept only while B is"},
        {"name": "C", "type": 7, "custom": {"x": 1}}]})";
  ASSERT_TRUE(m_folder.Write(L"N1.grp", before));
  {
    auto writer = Unloaded();
    ASSERT_EQ(SC_OK, writer->DeleteGroup(L"B"));
    ASSERT_EQ(SC_OK, writer->AddGroupAndSet(new ScGroup(L"B2", L"renamed", 0), nullptr));
    ASSERT_EQ(SC_OK, writer->UpdateGroups(1));
  }
  nlohmann::json old = nlohmann::json::parse(before);
  // With exceptions switched off, bad JSON gives a discarded value, which the next check reports
  // as an ordinary failure.
  nlohmann::json now = nlohmann::json::parse(GrpBytes(), nullptr, false);
  ASSERT_FALSE(now.is_discarded());
  ASSERT_EQ(3u, now["groups"].size()) << now.dump();
  EXPECT_EQ(old["groups"][0], now["groups"][0]);
  // Deleting B closes its gap and B2 goes to the end: A, B, C becomes A, C, B2. C therefore moves
  // from index 2 to index 1.
  EXPECT_EQ(old["groups"][2], now["groups"][1]);
  EXPECT_EQ("B2", now["groups"][2]["name"]);
  auto reader = Loaded();
  EXPECT_EQ((std::vector<std::wstring>{L"A", L"C", L"B2"}), GroupNames(*reader));
}

TEST_F(GroupCommitTest, ChangesApplyInTheOrderTheyWereMade) {
  struct Row {
    const char* what;
    bool deleteFirst;  // delete "G" before adding it, or after
    std::vector<std::wstring> expected;
  };
  const Row rows[] = {
      {"delete, then add: the group is there", true, {L"G"}},
      {"add, then delete: the group is gone", false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Written anew for each row, so that the second row also starts with a stored G and not with
    // the first row's result.
    ASSERT_TRUE(m_folder.Write(L"N1.grp", R"({"format": 1, "groups": [{"name": "G"}]})"));
    auto writer = Unloaded();
    if (row.deleteFirst) writer->DeleteGroup(L"G");
    writer->AddGroupAndSet(new ScGroup(L"G", L"new", 1), nullptr);
    if (!row.deleteFirst) writer->DeleteGroup(L"G");
    ASSERT_EQ(SC_OK, writer->UpdateGroups(1));
    // The temporary system lives until the end of the statement, and GroupNames returns copies of
    // the names, so nothing dangles.
    EXPECT_EQ(row.expected, GroupNames(*Loaded()));
  }
}

TEST_F(GroupCommitTest, AddingAStoredNameReplacesThatGroupInItsPlace) {
  ASSERT_TRUE(m_folder.Write(
      L"N1.grp", R"({"format": 1, "groups": [{"name": "X"}, {"name": "G", "desc": "old"}, {"name": "Y"}]})"));
  auto writer = Unloaded();
  writer->AddGroupAndSet(new ScGroup(L"G", L"new", 0), nullptr);
  ASSERT_EQ(SC_OK, writer->UpdateGroups(1));
  auto reader = Loaded();
  EXPECT_EQ((std::vector<std::wstring>{L"X", L"G", L"Y"}), GroupNames(*reader));
  // GroupNames has walked to the end of the groups. GetFirstGroup goes back to X, which makes the
  // next group G.
  reader->GetFirstGroup();
  EXPECT_EQ(L"new", Text(reader->GetNextGroup()->GetDesc()));
}

// No file is written first: the commit must take a missing file as a store without groups, not as
// a read error. The group also has a null description.
TEST_F(GroupCommitTest, ACommitCreatesAMissingGroupFile) {
  auto writer = Unloaded();
  writer->AddGroupAndSet(new ScGroup(L"First", nullptr, 0), nullptr);
  ASSERT_EQ(SC_OK, writer->UpdateGroups(1));
  EXPECT_EQ((std::vector<std::wstring>{L"First"}), GroupNames(*Loaded()));
}

TEST_F(GroupCommitTest, UpdateWithZeroDropsTheChanges) {
  const std::string before = R"({"format": 1, "groups": [{"name": "G"}]})";
  ASSERT_TRUE(m_folder.Write(L"N1.grp", before));
  auto writer = Unloaded();
  writer->DeleteGroup(L"G");
  // If the deletion outlived this call, the second UpdateGroups would remove G and the bytes would
  // differ.
  EXPECT_EQ(SC_OK, writer->UpdateGroups(0));
  EXPECT_EQ(SC_OK, writer->UpdateGroups(1));  // nothing is left to commit
  EXPECT_EQ(before, GrpBytes());
}

// A loaded system answers from its own list of groups, so a successful commit has to bring that
// list in step with the file, without another LoadGroups.
TEST_F(GroupCommitTest, ALoadedSystemSeesWhatItCommitted) {
  ASSERT_TRUE(m_folder.Write(L"N1.grp", R"({"format": 1, "groups": [{"name": "G"}]})"));
  auto system = Loaded();
  system->DeleteGroup(L"G");
  system->AddGroupAndSet(new ScGroup(L"H", nullptr, 0), nullptr);
  EXPECT_EQ(1, system->NumOfGroups()) << "nothing changes before the commit";
  ASSERT_EQ(SC_OK, system->UpdateGroups(1));
  EXPECT_EQ((std::vector<std::wstring>{L"H"}), GroupNames(*system));
}

TEST_F(GroupCommitTest, ACommitOverADamagedFileFailsAndLeavesItByteForByte) {
  struct Row {
    const char* what;
    std::string bytes;
    ScStatus expected;
  };
  // The expected codes fall into three kinds: SC_ERR_PARSE for bytes that are not UTF-8 JSON,
  // SC_ERR_FORMAT for valid JSON of the wrong shape, and SC_ERR_VERSION for a format above 1.
  // Dropping one character of the 72 digits gives the map of 71.
  const Row rows[] = {
      {"not JSON", "{\"format\": 1, \"groups\": [", SC_ERR_PARSE},
      {"not UTF-8", std::string("{\"format\": 1, \"groups\": [{\"name\": \"\xff\xfe\"}]}"),
       SC_ERR_PARSE},
      {"groups is not an array", R"({"format": 1, "groups": {"name": "G"}})", SC_ERR_FORMAT},
      {"a group without a name", R"({"format": 1, "groups": [{"desc": "x"}]})", SC_ERR_FORMAT},
      {"a day map of 71 digits",
       R"({"format": 1, "groups": [{"name": "G", "sets": [{"name": "S", "schedules": [{"view": {"type": 1, "dayMaps": [")" +
           DayMapHex(0, 0).substr(1) + R"("]}}]}]}]})",
       SC_ERR_FORMAT},
      {"an attribute that is not a number",
       R"({"format": 1, "groups": [{"name": "G", "attributes": ["1a"]}]})", SC_ERR_FORMAT},
      {"a later format", R"({"format": 2, "groups": []})", SC_ERR_VERSION},
      {"no format", R"({"groups": []})", SC_ERR_FORMAT},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(m_folder.Write(L"N1.grp", row.bytes));
    auto writer = Unloaded();
    // Both changes are acceptable in themselves, so the error can come only from the stored file.
    writer->DeleteGroup(L"G");
    writer->AddGroupAndSet(new ScGroup(L"Other", nullptr, 0), nullptr);
    EXPECT_EQ(row.expected, writer->UpdateGroups(1));
    EXPECT_EQ(row.bytes, GrpBytes());
    // A failed commit must also leave no temporary file and no lock behind, as the lock could
    // block the next writer.
    EXPECT_FALSE(m_folder.Exists(L"N1.grp.tmp"));
    EXPECT_FALSE(m_folder.Exists(L"N1.grp.lock"));
  }
}

TEST_F(GroupCommitTest, UnusableSetsAreRefusedAndNothingIsRecorded) {
  ScView view;
  view.SetViewType(6);  // yearly, but with a week's maps
  ScDayMap week[7];
  // Type 6 goes with SC_YEARLY_DAYMAPS maps, as in YearlySet; seven maps make the view unusable.
  view.SetDayMap(week, 7);
  ScSchedule schedule;
  schedule.SetView(&view);
  ScScheduleSet set(L"S");
  set.AddIncSch(&schedule);
  ScGroupSchSetList sets;
  sets.AddSchSet(&set);
  auto writer = Unloaded();
  EXPECT_EQ(SC_ERR_ARG, writer->ReplaceGroupSet(L"G", sets));
  EXPECT_EQ(SC_ERR_ARG, writer->AddGroupAndSet(new ScGroup(L"G", nullptr, 0), &sets));
  // This refusal is due to the empty name alone, since no sets are passed.
  EXPECT_EQ(SC_ERR_ARG, writer->AddGroupAndSet(new ScGroup(L"", nullptr, 0), nullptr));
  // A commit with nothing queued succeeds without creating the file, so a trace left by one of the
  // refused calls would show up as N1.grp.
  EXPECT_EQ(SC_OK, writer->UpdateGroups(1));
  EXPECT_FALSE(m_folder.Exists(L"N1.grp")) << "nothing was recorded, so nothing is written";
}

TEST_F(GroupCommitTest, AFileHeldByAnotherStaysAsItWas) {
  struct Row {
    const char* what;
    const wchar_t* held;  // the file that another writer or reader keeps open
    DWORD access, share, disposition;
    ScStatus expected;
  };
  const Row rows[] = {
      // A second writer holds the node's lock.
      {"the lock held", L"N1.grp.lock", GENERIC_READ | GENERIC_WRITE, 0, OPEN_ALWAYS,
       SC_ERR_LOCKED},
      // A reader that does not share deletion keeps the file from being replaced.
      {"the file read without sharing deletion", L"N1.grp", GENERIC_READ, FILE_SHARE_READ,
       OPEN_EXISTING, SC_ERR_IO},
  };
  const std::string before = R"({"format": 1, "groups": [{"name": "G"}]})";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(m_folder.Write(L"N1.grp", before));
    HANDLE holder = CreateFileW(m_folder.File(row.held).c_str(), row.access, row.share, nullptr,
                                row.disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Without the open handle the commit would meet no obstacle and the row would prove nothing.
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    auto writer = Unloaded();
    writer->DeleteGroup(L"G");
    EXPECT_EQ(row.expected, writer->UpdateGroups(1));
    // The handle has to be closed first: it does not share deletion, so the lock file could not be
    // deleted while it is open.
    CloseHandle(holder);
    // In the first row OPEN_ALWAYS created this file, and it would still be there for the next
    // row. The result is ignored because there may be nothing to delete.
    DeleteFileW(m_folder.File(L"N1.grp.lock").c_str());
    EXPECT_EQ(before, GrpBytes());
    EXPECT_FALSE(m_folder.Exists(L"N1.grp.tmp")) << "the temporary file is cleaned up";
  }
}

}  // namespace
