// Writing a resource group into the node store: the group is stored whole under its current
// name, with its keys, typed property values and one set per schedule, and nothing else moves.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "iface/sysconfig.h"
#include "schedules/my_res_group.h"
#include "tests/schedules/day_map_runs.h"
#include "tests/schedules/group_store_fixture.h"
#include "tests/schedules/stored_group.h"
#include "tests/support/cstring_print.h"

namespace {

using Properties = std::vector<std::pair<std::wstring, std::vector<std::wstring>>>;

// A resource copy as loading gives schedules: label and key name differ here, so that a test
// sees which of the two is written.
MyResource Resource(const wchar_t* label, const wchar_t* keyName) {
  // The key name goes straight into the public field after SetName, so the two stay distinct, such
  // as label "Printer one" with key "P1". A writer that used the label would then fail the
  // comparison of set.resources.
  MyResource resource;
  resource.SetName(label);
  resource.m_keyName = keyName;
  return resource;
}

// The stored JSON object of group `name`, or null.
nlohmann::json StoredJson(const std::string& grp, const std::string& name) {
  // The false argument makes the parser return a discarded value for malformed text instead of
  // throwing, so a damaged file reads as "not found".
  nlohmann::json doc = nlohmann::json::parse(grp, nullptr, false);
  if (doc.is_discarded()) return nullptr;
  // Indexing a missing "groups" member adds a null to this local copy, and a null iterates zero
  // times, so that case also ends in the null result.
  for (const nlohmann::json& group : doc["groups"]) {
    if (group["name"] == name) return group;
  }
  return nullptr;
}

class GroupWriteTest : public GroupStoreTest {};

TEST_F(GroupWriteTest, ANewGroupIsStoredWithItsKeysPropertiesAndSchedule) {
  MyResGroup group;
  group.SetName(L"Night Shift");
  group.SetNewFlag();
  CString description(L"after hours");
  group.SetDescription(&description);
  group.m_groupType = 3;
  // Keys are hexadecimal text and are stored as signed 64-bit numbers: "1a" becomes 26, "ff"
  // becomes 255, and sixteen f digits set every bit, which reads back as -1.
  AddKey(group.m_attributes, L"1a");
  AddKey(group.m_attributes, L"ffffffffffffffff");
  AddKey(group.m_events, L"ff");
  for (const wchar_t* key : {L"Host", L"Empty", L"Speed", L"Unknown"}) {
    AddKey(group.m_properties, key);
  }
  MySchedule weekly(CString(L"Week"), 0);
  weekly.m_kind = 2;
  // Month 16 marks a weekday entry, and times are minutes of the day, so this is weekday 2 from
  // 09:00 to 17:00.
  weekly.AddTime(2, 16, 540, 1020);
  MyResource printer = Resource(L"Printer one", L"P1");
  MyResource modem = Resource(L"Modem one", L"M1");
  weekly.m_resources.AddTail(printer);
  weekly.m_resources.AddTail(modem);
  // The group takes a copy, so the resources must be in the schedule before this call.
  group.AddSchedule(&weekly);

  auto system = LoadedSystem();
  group.WriteOut(system.get(), 0);

  EXPECT_EQ(L"Night Shift", group.GetOrigName());
  EXPECT_EQ(1, group.m_isNew) << "a write without notifying keeps the new mark";
  StoredGroup stored = ReadStoredGroup(nullptr, L"Night Shift");
  ASSERT_TRUE(stored.found);
  EXPECT_EQ(L"after hours", stored.description);
  EXPECT_EQ(3u, stored.type);
  EXPECT_EQ((std::vector<long long>{26, -1}), stored.attributes);
  EXPECT_EQ((std::vector<long long>{255}), stored.events);
  // Host: the first resource with a type is P1 (R0's "modem" is not "Modem"), so Printer's
  // first value. Empty: Printer defines it without values, and the search ends there.
  // Speed: only Modem defines it. Unknown: nobody does.
  const Properties expected = {{L"Host", {L"alpha"}},
                               {L"Empty", {}},
                               {L"Speed", {L"9600"}},
                               {L"Unknown", {}}};
  EXPECT_EQ(expected, stored.properties);
  ASSERT_EQ(1u, stored.sets.size());
  const StoredSet& set = stored.sets[0];
  EXPECT_EQ(L"Week", set.name);
  // The key names are expected, not the labels, in the order in which they were added.
  EXPECT_EQ((std::vector<std::wstring>{L"P1", L"M1"}), set.resources);
  EXPECT_EQ(1, set.schedules);
  EXPECT_EQ(L"Week", set.scheduleName);
  EXPECT_EQ(2, set.viewType);
  // A weekly set has a map for each of the seven weekdays, although only weekday 2 has any time in
  // it.
  EXPECT_EQ(7, set.dayMaps);
  // Maps count in slots of five minutes: 540 / 5 = 108 and 1020 / 5 = 204, with the end slot
  // excluded.
  EXPECT_EQ(RunTexts({{2, 108, 204}}), set.runs);
}

TEST_F(GroupWriteTest, ARenameReachesTheStoreAndOtherGroupsStayAsTheyWere) {
  // Taken before the write, so that the last check can compare the whole JSON object of the
  // untouched group and not just selected fields.
  const nlohmann::json otherBefore = StoredJson(GrpBytes(), "Other");
  ASSERT_FALSE(otherBefore.is_null());
  MyResGroup group;
  LoadedA(group);
  // SetName changes the current name only. The stored name is still A until the write succeeds,
  // which is how the old entry can be found and replaced.
  group.SetName(L"B");
  auto system = LoadedSystem();
  group.WriteOut(system.get(), 0);

  EXPECT_EQ(L"B", group.GetOrigName());
  // A is gone rather than kept beside B, and the written group stands last, after Other.
  EXPECT_EQ((std::vector<std::wstring>{L"Other", L"B"}), StoredGroupNames(nullptr));
  StoredGroup renamed = ReadStoredGroup(nullptr, L"B");
  EXPECT_EQ(L"first", renamed.description);
  EXPECT_EQ(1u, renamed.type);
  EXPECT_EQ((std::vector<long long>{1}), renamed.attributes);
  EXPECT_EQ(0u, renamed.sets.size()) << "the group has no schedules, so B has no sets";
  EXPECT_EQ(otherBefore, StoredJson(GrpBytes(), "Other"));
}

TEST_F(GroupWriteTest, EachScheduleIsOneSetInListOrderAndKeepsOnlyItsKindsDays) {
  MyResGroup group;
  LoadedA(group);
  MySchedule daily(CString(L"Daily"), 0);
  daily.AddTime(0, 256, 0, 60);
  MySchedule week(CString(L"Week"), 0);
  // Kind 2 is weekly. Of the three days added below, only the one with month 16 belongs to that
  // kind; month 256 marks the daily entry, and months 1 to 12 are dates of the year.
  week.m_kind = 2;
  week.AddTime(0, 256, 0, 1440);  // a daily day left from an earlier kind
  week.AddTime(29, 2, 0, 1440);   // and a yearly one
  week.AddTime(2, 16, 540, 1020);
  MySchedule leap(CString(L"Leap"), 0);
  leap.m_kind = 4;
  leap.AddTime(29, 2, 0, 1440);
  leap.AddTime(30, 2, 0, 1440);  // no such date
  MyResource r1 = Resource(L"label", L"r1");
  leap.m_resources.AddTail(r1);
  group.AddSchedule(&daily);
  group.AddSchedule(&week);
  group.AddSchedule(&leap);

  auto system = LoadedSystem();
  group.WriteOut(system.get(), 0);

  StoredGroup stored = ReadStoredGroup(nullptr, L"A");
  ASSERT_EQ(3u, stored.sets.size());
  struct Expected {
    const wchar_t* name;
    int viewType;
    int dayMaps;
    std::vector<SlotRun> runs;
    std::vector<std::wstring> resources;
  } expected[] = {
      {L"Daily", 1, 1, {{0, 0, 12}}, {}},
      {L"Week", 2, 7, {{2, 108, 204}}, {}},
      {L"Leap", 6, 372, {{59, 0, 288}}, {L"r1"}},
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(expected[i].name, stored.sets[i].name);
    EXPECT_EQ(expected[i].name, stored.sets[i].scheduleName);
    EXPECT_EQ(expected[i].viewType, stored.sets[i].viewType);
    EXPECT_EQ(expected[i].dayMaps, stored.sets[i].dayMaps);
    EXPECT_EQ(RunTexts(expected[i].runs), stored.sets[i].runs);
    EXPECT_EQ(expected[i].resources, stored.sets[i].resources);
  }

  // Writing also prunes the group in memory. GetSchedule hands out the group's own schedule, so
  // these checks see the result of the write and not the local objects, which keep their extra
  // days.
  MySchedule* written = nullptr;
  ASSERT_EQ(1, group.GetSchedule(1, &written));
  // The pointer starts as a non-null dummy, so a null afterwards proves that GetDay stored it. The
  // dummy must never be dereferenced.
  MyDay* day = reinterpret_cast<MyDay*>(0x1);
  written->GetDay(0, 256, &day);
  EXPECT_EQ(nullptr, day) << "the daily day of the weekly schedule is dropped";
  day = reinterpret_cast<MyDay*>(0x1);
  written->GetDay(29, 2, &day);
  EXPECT_EQ(nullptr, day) << "and its yearly day";
  unsigned long start = 0, end = 0;
  EXPECT_EQ(1, written->GetDayTime(2, 16, 0, &start, &end));
  EXPECT_EQ(540u, start);
  EXPECT_EQ(1020u, end);
  ASSERT_EQ(1, group.GetSchedule(2, &written));
  day = reinterpret_cast<MyDay*>(0x1);
  written->GetDay(30, 2, &day);
  EXPECT_EQ(nullptr, day) << "30 February is dropped from the yearly schedule";
}

// Every range of every day of the grid of `schedule`'s kind, as "(a, b) start-end" texts.
std::vector<std::string> GridRanges(MySchedule& schedule) {
  std::vector<std::pair<int, int>> keys;
  if (schedule.m_kind == 1) keys.push_back({0, 256});
  if (schedule.m_kind == 2) {
    for (int j = 0; j < 7; ++j) keys.push_back({j, 16});
  }
  if (schedule.m_kind == 4) {
    // All 372 grid positions are asked for, including dates that don't exist, so a range left on
    // one of them would show up in the comparison.
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= 31; ++d) keys.push_back({d, m});
    }
  }
  std::vector<std::string> ranges;
  for (const auto& key : keys) {
    unsigned long start = 0, end = 0;
    // GetDayTime returns 0 once r passes the last range of the day, which ends the loop; a day
    // without ranges adds nothing.
    for (unsigned long r = 0; schedule.GetDayTime(key.first, key.second, r, &start, &end); ++r) {
      ranges.push_back("(" + std::to_string(key.first) + ", " + std::to_string(key.second) +
                       ") " + std::to_string(start) + "-" + std::to_string(end));
    }
  }
  return ranges;
}

TEST_F(GroupWriteTest, WhatIsWrittenReadsBackAsTheSameSchedules) {
  MyResGroup group;
  group.SetName(L"Round");
  MySchedule daily(CString(L"Daily"), 0);
  // The ranges cover the first slots, the middle and the very last slot of the day (1435 / 5 =
  // 287). All bounds are multiples of five, so slots can represent them exactly.
  for (auto range : {std::make_pair(0, 60), {480, 1020}, {1435, 1440}}) {
    daily.AddTime(0, 256, range.first, range.second);
  }
  MySchedule week(CString(L"Week"), 0);
  week.m_kind = 2;
  week.AddTime(0, 16, 0, 1440);
  week.AddTime(3, 16, 540, 1020);
  week.AddTime(6, 16, 5, 10);
  MyResource p1 = Resource(L"Printer one", L"P1");
  week.m_resources.AddTail(p1);
  MySchedule year(CString(L"Year"), 0);
  year.m_kind = 4;
  // First day, leap day and last day of the year: map indexes 0, 59 and (12 - 1) * 31 + 30 = 371,
  // both ends of the yearly grid.
  year.AddTime(1, 1, 0, 5);
  year.AddTime(29, 2, 0, 1440);
  year.AddTime(31, 12, 600, 1200);
  for (MySchedule* schedule : {&daily, &week, &year}) group.AddSchedule(schedule);
  auto system = LoadedSystem();
  group.WriteOut(system.get(), 0);

  // A separate system loads the groups after the write, so what it returns comes from the store
  // and not from anything the writing system still holds.
  ScSystem reader(1, 1, 1, 1, nullptr, nullptr);
  ASSERT_EQ(SC_OK, reader.LoadGroups(1, 1, nullptr, nullptr));
  MyResGroup read;
  // Only the name is set on this group, so everything compared below was supplied by
  // ReadSchedules.
  read.SetName(L"Round");
  read.ReadSchedules(&reader);
  ASSERT_EQ(3, read.m_schedules.GetCount());
  for (int i = 0; i < 3; ++i) {
    MySchedule* written = nullptr;
    MySchedule* back = nullptr;
    ASSERT_EQ(1, group.GetSchedule(i, &written));
    ASSERT_EQ(1, read.GetSchedule(i, &back));
    SCOPED_TRACE(i);
    EXPECT_EQ(written->GetName(), back->GetName());
    EXPECT_EQ(written->m_kind, back->m_kind);
    // Comparing texts of ranges rather than raw days ignores how a day is held in memory and
    // checks only the minutes it covers.
    EXPECT_EQ(GridRanges(*written), GridRanges(*back));
    EXPECT_EQ(written->m_resources.GetCount(), back->m_resources.GetCount());
  }
  MySchedule* back = nullptr;
  ASSERT_EQ(1, read.GetSchedule(1, &back));
  ASSERT_EQ(1, back->m_resources.GetCount());
  EXPECT_EQ(L"P1", back->m_resources.GetHead().m_keyName);
}

TEST_F(GroupWriteTest, WithoutASystemItMakesAndLoadsItsOwn) {
  MyResGroup group;
  LoadedA(group);
  AddKey(group.m_properties, L"Speed");
  MySchedule daily(CString(L"Daily"), 0);
  daily.AddTime(0, 256, 480, 1020);
  group.AddSchedule(&daily);

  // The property value and the set must come out as they do with a system passed in: Speed
  // resolves to 9600, and 480 to 1020 minutes become slots 96 to 204.
  group.WriteOut(nullptr, 0);

  StoredGroup stored = ReadStoredGroup(nullptr, L"A");
  ASSERT_TRUE(stored.found);
  EXPECT_EQ((Properties{{L"Speed", {L"9600"}}}), stored.properties)
      << "the value comes from the node's resource types as with a caller's system";
  ASSERT_EQ(1u, stored.sets.size());
  EXPECT_EQ(RunTexts({{0, 96, 204}}), stored.sets[0].runs);
  EXPECT_EQ((std::vector<std::wstring>{L"Other", L"A"}), StoredGroupNames(nullptr));
}

TEST_F(GroupWriteTest, AnAttributeKeyThatIsNoIdentifierIsLeftOut) {
  MyResGroup group;
  LoadedA(group);
  AddKey(group.m_attributes, L"not hex");
  AddKey(group.m_events, L"");
  // A sign makes a key invalid. This case matters because strtoull and its relatives accept a
  // leading minus and would turn "-5" into a number.
  AddKey(group.m_events, L"-5");
  auto system = LoadedSystem();
  group.WriteOut(system.get(), 0);
  StoredGroup stored = ReadStoredGroup(nullptr, L"A");
  // The valid key 1 that the group was loaded with survives, so one bad key drops only itself and
  // not the table.
  EXPECT_EQ((std::vector<long long>{1}), stored.attributes);
  EXPECT_EQ((std::vector<long long>{}), stored.events);
}

TEST_F(GroupWriteTest, AGroupWithoutANameIsNotWrittenAndTheStoredOneStays) {
  const std::string before = GrpBytes();
  MyResGroup group;
  LoadedA(group);
  // The current name is emptied while the stored name stays A, so the write has an existing entry
  // it could wrongly remove.
  group.SetName(L"");
  auto system = LoadedSystem();
  group.WriteOut(system.get(), 0);
  // Comparing the raw bytes also rules out a rewrite with equal content but different formatting.
  EXPECT_EQ(before, GrpBytes());
  EXPECT_EQ(L"A", group.GetOrigName());
}

TEST_F(GroupWriteTest, AFailedCommitLeavesTheFileAndTheStoredName) {
  // The system must be loaded before the file is damaged, so that it holds good data and the
  // failure comes from the commit itself.
  auto system = LoadedSystem();
  const std::string damaged = "{\"format\": 1, \"groups\": [";
  ASSERT_TRUE(WriteGrp(damaged));
  MyResGroup group;
  LoadedA(group);
  group.SetName(L"B");
  group.WriteOut(system.get(), 0);
  // The unreadable file is left byte for byte as it was, not replaced by a new one holding just
  // this group.
  EXPECT_EQ(damaged, GrpBytes());
  EXPECT_EQ(L"A", group.GetOrigName()) << "the store still holds the group as A";
}

}  // namespace
