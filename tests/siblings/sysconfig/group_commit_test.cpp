// Writing groups to the node store: what is committed loads back equal, a commit changes only
// the groups it names and never takes another group's name, a damaged or locked file is never
// written over, readers only delay a commit, and each commit's status can be asked for.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "iface/sysconfig.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/store_text.h"

using storetest::DayMapHex;
using storetest::GroupNames;
using storetest::Ids;
using storetest::Text;

namespace {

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
    ScStatus rc = system->LoadGroups(1, 1, nullptr, nullptr);
    if (status) *status = rc;
    return system;
  }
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
  return set;
}

// A yearly schedule set whose map 59 (29 February) has slot 0 set.
ScScheduleSet YearlySet(const wchar_t* name) {
  std::vector<ScDayMap> maps(SC_YEARLY_DAYMAPS);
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

ScGroup* NightShift() {
  auto* group = new ScGroup(L"Night Shift", L"after hours", 3);
  RWOrdered attributes, events, properties;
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

TEST_F(GroupCommitTest, WhatIsCommittedLoadsBackEqual) {
  {
    auto writer = Unloaded();
    ScGroupSchSetList sets;
    sets.SetBelongGroup(L"Night Shift");
    ScScheduleSet weekly = WeeklySet(L"Week");
    ScScheduleSet yearly = YearlySet(L"Leap");
    sets.AddSchSet(&weekly);
    sets.AddSchSet(&yearly);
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
  for (int map = 0; map < 7; ++map) {
    for (int slot = 0; slot < SC_DAYMAP_SLOTS; ++slot) {
      int expected = map == 3 && slot >= 108 && slot <= 203 ? 1 : 0;
      ASSERT_EQ(expected, view->GetDayMap()[map].iGet(slot)) << "map " << map << " slot " << slot;
    }
  }
  ASSERT_EQ(2, weekly->TotalResNameInSet());
  EXPECT_EQ(L"A", Text(weekly->GetFirstResName()));
  EXPECT_EQ(L"B", Text(weekly->GetNextResName()));
  auto* yearly = static_cast<ScScheduleSet*>(all[1]);
  ScView* leap = yearly->GetFirstIncSch()->GetView();
  EXPECT_EQ(6, leap->GetViewType());
  ASSERT_EQ(SC_YEARLY_DAYMAPS, leap->GetTotalDayMap());
  EXPECT_EQ(1, leap->GetDayMap()[59].iGet(0));
  EXPECT_EQ(0, leap->GetDayMap()[59].iGet(1));
  EXPECT_EQ(0, leap->GetDayMap()[58].iGet(0));
  EXPECT_EQ(0, yearly->TotalResNameInSet());
}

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
  nlohmann::json now = nlohmann::json::parse(GrpBytes(), nullptr, false);
  ASSERT_FALSE(now.is_discarded());
  ASSERT_EQ(3u, now["groups"].size()) << now.dump();
  EXPECT_EQ(old["groups"][0], now["groups"][0]);
  EXPECT_EQ(old["groups"][2], now["groups"][1]);
  EXPECT_EQ("B2", now["groups"][2]["name"]);
  auto reader = Loaded();
  EXPECT_EQ((std::vector<std::wstring>{L"A", L"C", L"B2"}), GroupNames(*reader));
}

// A copy of a system, made or assigned, carries what the system had recorded and knew of the
// file; from then on each commits on its own: neither sees the other's later changes, a change
// recorded before the copy is committed by both, and each finds the file as the other left it.
TEST_F(GroupCommitTest, ACopyOfASystemCommitsOnItsOwn) {
  {
    auto writer = Unloaded();
    ASSERT_EQ(SC_OK, writer->AddGroupAndSet(new ScGroup(L"A", L"first", 0), nullptr));
    ASSERT_EQ(SC_OK, writer->AddGroupAndSet(new ScGroup(L"B", L"second", 0), nullptr));
    ASSERT_EQ(SC_OK, writer->UpdateGroups(1));
  }
  auto system = Loaded();
  ScGroupSchSetList sets;
  sets.SetBelongGroup(L"A");
  ScScheduleSet week = WeeklySet(L"Week");
  sets.AddSchSet(&week);
  ASSERT_EQ(SC_OK, system->ReplaceGroupSet(L"A", sets));  // recorded before both copies
  ScSystem copy(*system);
  ScSystem assigned(1, -1, -1, 1, L"elsewhere", nullptr);
  ASSERT_EQ(SC_OK, assigned.AddGroupAndSet(new ScGroup(L"Z", L"dropped", 0), nullptr));
  assigned = *system;
  ASSERT_EQ(SC_OK, copy.DeleteGroup(L"B"));  // the copy's own
  ASSERT_EQ(SC_OK, system->AddGroupAndSet(new ScGroup(L"C", L"third", 0), nullptr));

  ASSERT_EQ(SC_OK, system->UpdateGroups(1));
  EXPECT_EQ((std::vector<std::wstring>{L"A", L"B", L"C"}), GroupNames(*Loaded()));
  EXPECT_EQ((std::vector<std::wstring>{L"A", L"B", L"C"}), GroupNames(*system));
  EXPECT_EQ((std::vector<std::wstring>{L"A", L"B"}), GroupNames(copy)) << "not the system's";

  // The copy pictures the file before the system's commit, so it reads the file afresh.
  ASSERT_EQ(SC_OK, copy.UpdateGroups(1));
  EXPECT_EQ((std::vector<std::wstring>{L"A", L"C"}), GroupNames(*Loaded()));
  EXPECT_EQ((std::vector<std::wstring>{L"A", L"C"}), GroupNames(copy));
  EXPECT_EQ((std::vector<std::wstring>{L"A", L"B", L"C"}), GroupNames(*system));

  // The assigned system replaced its own change by the system's, and commits that on its node.
  const std::string before = GrpBytes();
  ASSERT_EQ(SC_OK, assigned.UpdateGroups(1));
  EXPECT_EQ((std::vector<std::wstring>{L"A", L"C"}), GroupNames(assigned));
  for (ScSystem* committed : {system.get(), &copy, &assigned}) {
    ScGroupSchSetList found;
    ASSERT_EQ(SC_OK, committed->GetGroupSet(L"A", found));
    RWOrdered list;
    found.GetAllSchSets(list);
    ASSERT_EQ(1u, list.entries()) << "the shared change of A's sets";
    EXPECT_EQ(L"Week", Text(static_cast<ScScheduleSet*>(list[0])->GetSetName()));
  }
  EXPECT_EQ(before, GrpBytes()) << "A's sets again, as they were";
  ScGroupSchSetList stored;
  ASSERT_EQ(SC_OK, Loaded()->GetGroupSet(L"A", stored));
  RWOrdered storedSets;
  stored.GetAllSchSets(storedSets);
  EXPECT_EQ(1u, storedSets.entries());
}

TEST_F(GroupCommitTest, ChangesApplyInTheOrderTheyWereMade) {
  struct Row {
    const char* what;
    const wchar_t* name;  // the group deleted and added
    bool deleteFirst;     // delete it before adding it, or after
    std::vector<std::wstring> expected;
  };
  const Row rows[] = {
      {"delete, then add: the stored group is replaced", L"G", true, {L"G"}},
      {"add, then delete: the new group is gone again", L"H", false, {L"G"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(m_folder.Write(L"N1.grp", R"({"format": 1, "groups": [{"name": "G"}]})"));
    auto writer = Unloaded();
    if (row.deleteFirst) writer->DeleteGroup(row.name);
    writer->AddGroupAndSet(new ScGroup(row.name, L"new", 1), nullptr);
    if (!row.deleteFirst) writer->DeleteGroup(row.name);
    ASSERT_EQ(SC_OK, writer->UpdateGroups(1));
    EXPECT_EQ(row.expected, GroupNames(*Loaded()));
  }
}

TEST_F(GroupCommitTest, AnAddedGroupNeverTakesTheNameOfAnotherOne) {
  struct Change {
    bool add;  // add a group of `name` (description "new"), or delete the groups of `name`
    const wchar_t* name;
  };
  struct Row {
    const char* what;
    std::vector<Change> changes;
    ScStatus expected;
    std::vector<std::wstring> names;  // the groups afterwards, when the commit went through
  };
  const Row rows[] = {
      {"a rename of A onto the stored B", {{false, L"A"}, {true, L"B"}}, SC_ERR_EXISTS, {}},
      {"a new group named like the stored B", {{false, L""}, {true, L"B"}}, SC_ERR_EXISTS, {}},
      {"the same new name added twice", {{true, L"C"}, {true, L"C"}}, SC_ERR_EXISTS, {}},
      {"B added before the delete that frees its name", {{true, L"B"}, {false, L"B"}},
       SC_ERR_EXISTS, {}},
      {"a rename of A onto the stored B but for case", {{false, L"A"}, {true, L"b"}},
       SC_ERR_EXISTS, {}},
      {"a new group named like the stored B but for case", {{false, L""}, {true, L"b"}},
       SC_ERR_EXISTS, {}},
      {"a delete that removes nothing frees no name", {{false, L"b"}, {true, L"b"}},
       SC_ERR_EXISTS, {}},
      {"B saved under its own name", {{false, L"B"}, {true, L"B"}}, SC_OK, {L"A", L"Y", L"B"}},
      {"a rename of B to b", {{false, L"B"}, {true, L"b"}}, SC_OK, {L"A", L"Y", L"b"}},
      {"a rename of A onto the free C", {{false, L"A"}, {true, L"C"}}, SC_OK, {L"B", L"Y", L"C"}},
  };
  const std::string before =
      R"({"format": 1, "groups": [{"name": "A"}, {"name": "B", "desc": "old"}, {"name": "Y"}]})";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(m_folder.Write(L"N1.grp", before));
    auto writer = Unloaded();
    for (const Change& change : row.changes) {
      if (change.add) {
        ASSERT_EQ(SC_OK, writer->AddGroupAndSet(new ScGroup(change.name, L"new", 0), nullptr));
      } else {
        ASSERT_EQ(SC_OK, writer->DeleteGroup(change.name));
      }
    }
    EXPECT_EQ(row.expected, writer->UpdateGroups(1));
    EXPECT_FALSE(m_folder.Exists(L"N1.grp.tmp"));
    if (row.expected != SC_OK) {
      EXPECT_EQ(before, GrpBytes()) << "a refused change fails the whole commit";
      continue;
    }
    auto reader = Loaded();
    EXPECT_EQ(row.names, GroupNames(*reader));
    ScGroup* last = nullptr;
    for (ScGroup* group = reader->GetFirstGroup(); group; group = reader->GetNextGroup()) {
      last = group;
    }
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(L"new", Text(last->GetDesc()));
  }
}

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
  EXPECT_EQ(SC_OK, writer->UpdateGroups(0));
  EXPECT_EQ(SC_OK, writer->UpdateGroups(1));  // nothing is left to commit
  EXPECT_EQ(before, GrpBytes());
}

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
    writer->DeleteGroup(L"G");
    writer->AddGroupAndSet(new ScGroup(L"Other", nullptr, 0), nullptr);
    EXPECT_EQ(row.expected, writer->UpdateGroups(1));
    EXPECT_EQ(row.bytes, GrpBytes());
    EXPECT_FALSE(m_folder.Exists(L"N1.grp.tmp"));
    EXPECT_FALSE(m_folder.Exists(L"N1.grp.lock"));
  }
}

TEST_F(GroupCommitTest, UnusableSetsAreRefusedAndNothingIsRecorded) {
  ScView view;
  view.SetViewType(6);  // yearly, but with a week's maps
  ScDayMap week[7];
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
  EXPECT_EQ(SC_ERR_ARG, writer->AddGroupAndSet(new ScGroup(L"", nullptr, 0), nullptr));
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
      // So does one that shares everything but keeps the file open past the commit's wait.
      {"the file read with every sharing", L"N1.grp", GENERIC_READ,
       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING, SC_ERR_IO},
  };
  const std::string before = R"({"format": 1, "groups": [{"name": "G"}]})";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(m_folder.Write(L"N1.grp", before));
    HANDLE holder = CreateFileW(m_folder.File(row.held).c_str(), row.access, row.share, nullptr,
                                row.disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    auto writer = Unloaded();
    writer->DeleteGroup(L"G");
    EXPECT_EQ(row.expected, writer->UpdateGroups(1));
    CloseHandle(holder);
    DeleteFileW(m_folder.File(L"N1.grp.lock").c_str());
    EXPECT_EQ(before, GrpBytes());
    EXPECT_FALSE(m_folder.Exists(L"N1.grp.tmp")) << "the temporary file is cleaned up";
  }
}

TEST_F(GroupCommitTest, AnotherWritersEditOfTheSameSizeSurvivesTheNextCommit) {
  // Day maps have a fixed length, so another writer's edit of one usually keeps the file's size.
  ASSERT_TRUE(m_folder.Write(L"N1.grp", R"({"format": 1, "groups": [{"name": "A"}, {"name": "B"}]})"));
  auto system = Loaded();
  ScGroupSchSetList sets;
  ScScheduleSet weekly = WeeklySet(L"W");
  sets.AddSchSet(&weekly);
  ASSERT_EQ(SC_OK, system->ReplaceGroupSet(L"B", sets));
  ASSERT_EQ(SC_OK, system->UpdateGroups(1));  // the system now pictures the file it wrote

  // Another writer turns slot 0 of B's map 0 on: one digit of the file, same size.
  std::string grp = GrpBytes();
  const std::string empty = "\"" + std::string(72, '0') + "\"";
  const size_t map = grp.find(empty);
  ASSERT_NE(std::string::npos, map);
  const std::string before = grp;
  grp[map + 1] = '8';
  ASSERT_EQ(before.size(), grp.size());
  ASSERT_TRUE(m_folder.Write(L"N1.grp", grp));

  system->DeleteGroup(L"A");
  system->AddGroupAndSet(new ScGroup(L"A", L"again", 0), nullptr);
  ASSERT_EQ(SC_OK, system->UpdateGroups(1));

  auto reader = Loaded();
  ScGroupSchSetList stored;
  ASSERT_EQ(SC_OK, reader->GetGroupSet(L"B", stored));
  RWOrdered all;
  stored.GetAllSchSets(all);
  ASSERT_EQ(1u, all.entries());
  ScView* view = static_cast<ScScheduleSet*>(all[0])->GetFirstIncSch()->GetView();
  ASSERT_EQ(7, view->GetTotalDayMap());
  EXPECT_EQ(1, view->GetDayMap()[0].iGet(0)) << "the other writer's edit is kept";
  EXPECT_EQ(1, view->GetDayMap()[3].iGet(108)) << "and so is this system's own";
  EXPECT_EQ((std::vector<std::wstring>{L"B", L"A"}), GroupNames(*reader)) << "A written again";
}

// Takes the node's lock as a writer does, keeps it for `holdMs` and lets it go, again and again
// for `forMs`: other writers that keep committing.
void KeepTakingTheLock(const std::wstring& lockPath, DWORD holdMs, DWORD forMs, int& turns) {
  const DWORD began = GetTickCount();
  while (GetTickCount() - began < forMs) {
    HANDLE lock = CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE,
                              nullptr);
    if (lock == INVALID_HANDLE_VALUE) continue;
    ++turns;
    Sleep(holdMs);
    CloseHandle(lock);
  }
}

TEST_F(GroupCommitTest, AWriterWaitsItsTurnForAsLongAsOthersKeepCommitting) {
  ASSERT_TRUE(m_folder.Write(L"N1.grp", R"({"format": 1, "groups": [{"name": "G"}]})"));
  const std::wstring lockPath = m_folder.File(L"N1.grp.lock");
  // Others hold the lock for a tenth of a second at a time, for half as long again as one
  // holder may keep a writer waiting.
  int turns = 0;
  std::thread others([&] { KeepTakingTheLock(lockPath, 100, 3000, turns); });
  while (GetFileAttributesW(lockPath.c_str()) == INVALID_FILE_ATTRIBUTES) Sleep(1);
  auto writer = Unloaded();
  writer->AddGroupAndSet(new ScGroup(L"H", nullptr, 0), nullptr);
  EXPECT_EQ(SC_OK, writer->UpdateGroups(1));
  others.join();
  EXPECT_GT(turns, 20) << "the lock changed hands all along";
  EXPECT_EQ((std::vector<std::wstring>{L"G", L"H"}), GroupNames(*Loaded()));
  EXPECT_FALSE(m_folder.Exists(L"N1.grp.lock"));
}

// A store of `count` groups with a yearly schedule set each, a few megabytes that each commit
// reads and parses whole, so that two commits let in together would overlap.
std::string LargeStore(int count) {
  std::string maps = "[";
  for (int m = 0; m < SC_YEARLY_DAYMAPS; ++m) {
    maps += (m ? ", \"" : "\"") + DayMapHex(m % 288, m % 288 + 1) + "\"";
  }
  maps += "]";
  std::string text = R"({"format": 1, "groups": [)";
  for (int g = 0; g < count; ++g) {
    text += (g ? ", " : "") + std::string(R"({"name": "Y)") + std::to_string(g) +
            R"(", "sets": [{"name": "S", "schedules": [{"name": "S", "view": {"type": 6, "dayMaps": )" +
            maps + "}}]}]}";
  }
  return text + "]}";
}

TEST_F(GroupCommitTest, TwoWritersReleasedTogetherFromAHeldLockCommitOneAfterTheOther) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    ASSERT_TRUE(m_folder.Write(L"N1.grp", LargeStore(60)));
    // A writer holds the lock while two others start their commits.
    HANDLE held = CreateFileW(m_folder.File(L"N1.grp.lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                              0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    ScStatus statuses[2] = {SC_ERR_ARG, SC_ERR_ARG};
    std::vector<std::thread> writers;
    for (int w = 0; w < 2; ++w) {
      writers.emplace_back([&, w] {
        auto writer = Unloaded();
        writer->AddGroupAndSet(new ScGroup(w == 0 ? L"First" : L"Second", nullptr, 0), nullptr);
        statuses[w] = writer->UpdateGroups(1);
      });
    }
    Sleep(300);  // both are waiting for the lock now
    CloseHandle(held);
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(SC_OK, statuses[0]);
    EXPECT_EQ(SC_OK, statuses[1]);
    std::vector<std::wstring> names = GroupNames(*Loaded());
    ASSERT_EQ(62u, names.size()) << "both commits are stored";
    std::sort(names.end() - 2, names.end());
    EXPECT_EQ((std::vector<std::wstring>{L"First", L"Second"}),
              std::vector<std::wstring>(names.end() - 2, names.end()));
    EXPECT_FALSE(m_folder.Exists(L"N1.grp.tmp"));
  }
}

TEST_F(GroupCommitTest, AReaderThatClosesTheFileSoonOnlyDelaysTheCommit) {
  ASSERT_TRUE(m_folder.Write(L"N1.grp", R"({"format": 1, "groups": [{"name": "G"}]})"));
  HANDLE reader = CreateFileW(m_folder.File(L"N1.grp").c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, reader);
  // The reader closes the file a tenth of the commit's wait after the commit has begun.
  std::thread closer([reader] {
    Sleep(200);
    CloseHandle(reader);
  });
  auto writer = Unloaded();
  writer->AddGroupAndSet(new ScGroup(L"H", nullptr, 0), nullptr);
  EXPECT_EQ(SC_OK, writer->UpdateGroups(1));
  closer.join();
  EXPECT_EQ((std::vector<std::wstring>{L"G", L"H"}), GroupNames(*Loaded()));
  EXPECT_FALSE(m_folder.Exists(L"N1.grp.tmp"));
}

TEST_F(GroupCommitTest, ASystemWhoseLoadFailedCommitsNothing) {
  struct Row {
    const char* what;
    const char* res;  // the ".res" text, or null for none
    const char* set;  // the ".set" text, or null for none
    int partLevel;    // the plug-in and core level of the Load
    ScStatus expected;
  };
  const char kRes[] = R"({"format": 1, "plugins": []})";
  const Row rows[] = {
      {".res not JSON", "{\"format\": 1, ", nullptr, 1, SC_ERR_PARSE},
      {".res missing", nullptr, nullptr, 1, SC_ERR_NOT_FOUND},
      {".res of a later format", R"({"format": 2})", nullptr, 1, SC_ERR_VERSION},
      {".res with a plug-in without a name", R"({"format": 1, "plugins": [{}]})", nullptr, 1,
       SC_ERR_FORMAT},
      {".set with settings that are no object", kRes, R"({"format": 1, "settings": []})", 1,
       SC_ERR_FORMAT},
      // No failure: a node may have no settings, and a load of the groups alone reads no ".res".
      {".set missing", kRes, nullptr, 1, SC_OK},
      {".res missing but not read", nullptr, nullptr, 0, SC_OK},
  };
  const std::string before = R"({"format": 1, "groups": [{"name": "G"}]})";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(m_folder.Write(L"N1.grp", before));
    DeleteFileW(m_folder.File(L"N1.res").c_str());
    DeleteFileW(m_folder.File(L"N1.set").c_str());
    if (row.res) {
      ASSERT_TRUE(m_folder.Write(L"N1.res", row.res));
    }
    if (row.set) {
      ASSERT_TRUE(m_folder.Write(L"N1.set", row.set));
    }
    auto system = Unloaded();
    EXPECT_EQ(row.expected, system->Load(row.partLevel, row.partLevel, 1, 1, nullptr, nullptr));
    system->DeleteGroup(L"G");
    system->AddGroupAndSet(new ScGroup(L"H", nullptr, 0), nullptr);
    EXPECT_EQ(row.expected, system->UpdateGroups(1));
    if (row.expected == SC_OK) {
      EXPECT_EQ((std::vector<std::wstring>{L"H"}), GroupNames(*Loaded()));
      continue;
    }
    EXPECT_EQ(before, GrpBytes());
    // The bar goes with the next load that reads the node whole.
    ASSERT_TRUE(m_folder.Write(L"N1.res", kRes));
    DeleteFileW(m_folder.File(L"N1.set").c_str());
    ASSERT_EQ(SC_OK, system->Load(1, 1, 1, 1, nullptr, nullptr));
    system->AddGroupAndSet(new ScGroup(L"H", nullptr, 0), nullptr);
    EXPECT_EQ(SC_OK, system->UpdateGroups(1));
  }
}

TEST_F(GroupCommitTest, TheLastCommitStatusIsKeptBySystemAndByThread) {
  ASSERT_TRUE(m_folder.Write(L"N1.grp", R"({"format": 1, "groups": [{"name": "G"}]})"));
  auto first = Unloaded();
  auto second = Unloaded();
  EXPECT_EQ(SC_OK, first->GetLastCommitStatus()) << "before any commit";

  first->AddGroupAndSet(new ScGroup(L"G", nullptr, 0), nullptr);
  EXPECT_EQ(SC_ERR_EXISTS, first->UpdateGroups(1));
  EXPECT_EQ(SC_ERR_EXISTS, first->GetLastCommitStatus());
  EXPECT_EQ(SC_ERR_EXISTS, ScLastCommitStatus());
  EXPECT_EQ(SC_OK, second->GetLastCommitStatus()) << "another system made no commit";

  second->AddGroupAndSet(new ScGroup(L"H", nullptr, 0), nullptr);
  EXPECT_EQ(SC_OK, second->UpdateGroups(1));
  EXPECT_EQ(SC_OK, ScLastCommitStatus()) << "the last commit of any system on this thread";
  EXPECT_EQ(SC_ERR_EXISTS, first->GetLastCommitStatus());

  // A commit on another thread is that thread's to ask about.
  ScStatus seenThere = SC_OK;
  std::thread other([&] {
    auto writer = Unloaded();
    writer->AddGroupAndSet(new ScGroup(L"H", nullptr, 0), nullptr);
    writer->UpdateGroups(1);
    seenThere = ScLastCommitStatus();
  });
  other.join();
  EXPECT_EQ(SC_ERR_EXISTS, seenThere);
  EXPECT_EQ(SC_OK, ScLastCommitStatus());

  first->AddGroupAndSet(new ScGroup(L"G", nullptr, 0), nullptr);
  EXPECT_EQ(SC_OK, first->UpdateGroups(0));
  EXPECT_EQ(SC_OK, first->GetLastCommitStatus()) << "dropping the changes answers SC_OK";
}

}  // namespace
