// MyResGroup and the group operations of MyResRoot: copies, the schedule list, unique names.
#include "schedules/my_res_group.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "framework/resource_module.h"
#include "tests/support/cstring_print.h"
#include "tests/support/resource_module_guard.h"
#include "tree/my_res_root.h"

namespace {

// Adds `key` to a key table with a null value, as the group's tables are filled.
void AddKey(hashTable& table, const wchar_t* key) { table.Add(nullptr, key); }

bool HasKey(hashTable& table, const wchar_t* key) {
  // The tables hold null values, so the value found says nothing about presence; only the return
  // value of Find does.
  void* value = reinterpret_cast<void*>(0x1);
  return table.Find(key, value) != 0;
}

// A group with every field set and two schedules.
void FillSource(MyResGroup& group) {
  // Current and stored name differ, and the numbers 3 and 9 are distinct, so a copy that mixes up
  // or skips a field is noticed.
  group.SetName(L"Night Shift");
  group.SetOrigName(L"Old Name");
  CString description(L"Printers at night");
  group.SetDescription(&description);
  group.m_groupType = 3;
  group.m_extra = 9;
  AddKey(group.m_attributes, L"1a");
  AddKey(group.m_events, L"ff");
  AddKey(group.m_properties, L"Host");
  MySchedule weekly(CString(L"Weekdays"), 0);
  weekly.m_kind = 2;
  weekly.AddTime(1, 16, 540, 1020);
  group.AddSchedule(&weekly);
  MySchedule always(CString(L"Always"), 1);
  group.AddSchedule(&always);
}

void ExpectLikeSource(MyResGroup& copy) {
  // A failed ASSERT in this helper leaves only the helper, and the calling test goes on with its
  // next line.
  EXPECT_EQ(L"Night Shift", copy.GetName());
  EXPECT_EQ(L"Old Name", copy.GetOrigName());
  CString description;
  copy.GetDescription(&description);
  EXPECT_EQ(L"Printers at night", description);
  EXPECT_EQ(3, copy.m_groupType);
  EXPECT_EQ(9, copy.m_extra);
  EXPECT_TRUE(HasKey(copy.m_attributes, L"1a"));
  EXPECT_TRUE(HasKey(copy.m_events, L"ff"));
  EXPECT_TRUE(HasKey(copy.m_properties, L"Host"));
  ASSERT_EQ(2, copy.m_schedules.GetCount());
  MySchedule* first = nullptr;
  ASSERT_EQ(1, copy.GetSchedule(0, &first));
  EXPECT_EQ(L"Weekdays", first->GetName());
  unsigned long start = 0, end = 0;
  // Reading a range back checks that the copy reaches down to the days inside a schedule, not just
  // to its name.
  EXPECT_EQ(1, first->GetDayTime(1, 16, 0, &start, &end));
  EXPECT_EQ(540u, start);
  EXPECT_EQ(1020u, end);
  MySchedule* second = nullptr;
  ASSERT_EQ(1, copy.GetSchedule(1, &second));
  EXPECT_EQ(L"Always", second->GetName());
}

TEST(MyResGroupModel, NewGroupIsEmpty) {
  MyResGroup group;
  EXPECT_TRUE(group.GetName().IsEmpty());
  EXPECT_TRUE(group.GetOrigName().IsEmpty());
  // The text set beforehand shows that GetDescription overwrites its output even when the
  // description is empty.
  CString description(L"sentinel");
  group.GetDescription(&description);
  EXPECT_TRUE(description.IsEmpty());
  EXPECT_EQ(0, group.m_extra);
  EXPECT_EQ(0, group.m_groupType);
  EXPECT_EQ(0, group.m_isNew);
  EXPECT_EQ(0, group.m_schedules.GetCount());
  group.SetNewFlag();
  EXPECT_EQ(1, group.m_isNew);
}

TEST(MyResGroupModel, ScheduleIndexesOutOfRangeChangeNothing) {
  MyResGroup group;
  MySchedule schedule;
  group.AddSchedule(&schedule);
  // Adding the same object twice gives two entries, as the list stores copies and doesn't look for
  // duplicates.
  group.AddSchedule(&schedule);
  MySchedule* const kSentinel = reinterpret_cast<MySchedule*>(0xdeadbeef);
  // With two entries the valid indexes are 0 and 1, so -1 and 2 are the nearest invalid ones on
  // either side.
  for (int index : {-1, 2}) {
    SCOPED_TRACE(index);
    MySchedule* out = kSentinel;
    EXPECT_EQ(0, group.GetSchedule(index, &out));
    EXPECT_EQ(kSentinel, out);
    group.RemoveSchedule(index);
    EXPECT_EQ(2, group.m_schedules.GetCount());
  }
  CString name(L"sentinel");
  // Index 0 is already out of range here because no resource was added; the output must keep its
  // former text, as with GetSchedule.
  EXPECT_EQ(0, group.GetResourceName(0, &name));
  EXPECT_EQ(L"sentinel", name);
}

TEST(MyResGroupModel, RemoveScheduleTakesOutThatOne) {
  MyResGroup group;
  MySchedule schedule;
  for (const wchar_t* name : {L"one", L"two", L"three"}) {
    // One object serves for all three entries; this works only because AddSchedule copies it
    // before the next name is set.
    schedule.m_name = name;
    group.AddSchedule(&schedule);
  }
  group.RemoveSchedule(1);
  ASSERT_EQ(2, group.m_schedules.GetCount());
  MySchedule* out = nullptr;
  // Index 1 now gives "three": later entries move down by one, so indexes obtained before a
  // removal are no longer valid after it.
  ASSERT_EQ(1, group.GetSchedule(1, &out));
  EXPECT_EQ(L"three", out->GetName());
}

TEST(MyResGroupModel, AddScheduleStoresACopy) {
  MyResGroup group;
  MySchedule* mine = new MySchedule(CString(L"Mine"), 0);
  mine->AddTime(0, 256, 60, 120);
  group.AddSchedule(mine);
  mine->m_name = L"changed";
  // If the day were shared, this would widen the stored range from 60-120 to 0-1440, which the
  // last two checks would catch.
  mine->AddTime(0, 256, 0, 1440);
  MySchedule* stored = nullptr;
  ASSERT_EQ(1, group.GetSchedule(0, &stored));
  EXPECT_NE(mine, stored);
  delete mine;  // still the caller's to destroy
  EXPECT_EQ(L"Mine", stored->GetName());
  unsigned long start = 0, end = 0;
  ASSERT_EQ(1, stored->GetDayTime(0, 256, 0, &start, &end));
  EXPECT_EQ(60u, start);
  EXPECT_EQ(120u, end);
}

TEST(MyResGroupCopy, CopyConstructorCopiesEverythingButTheNewMark) {
  // The source is on the heap so that it can be destroyed while the copy lives; the second round
  // of checks then fails if the two share schedules or tables.
  MyResGroup* source = new MyResGroup();
  FillSource(*source);
  // Without this the source's mark would be 0 anyway, and the check for 0 on the copy would prove
  // nothing.
  source->SetNewFlag();
  MyResGroup copy(*source);
  ExpectLikeSource(copy);
  EXPECT_EQ(0, copy.m_isNew);
  MySchedule* sourceSchedule = nullptr;
  MySchedule* copySchedule = nullptr;
  source->GetSchedule(0, &sourceSchedule);
  copy.GetSchedule(0, &copySchedule);
  EXPECT_NE(sourceSchedule, copySchedule);
  delete source;
  SCOPED_TRACE("after the source is gone");
  ExpectLikeSource(copy);
}

TEST(MyResGroupCopy, AssignmentReplacesTheTargetAndKeepsItsNewMark) {
  MyResGroup source;
  FillSource(source);
  // The source's mark is 0, so mark 1 catches an assignment that copies it, and mark 0 catches one
  // that sets it.
  for (int mark : {0, 1}) {
    SCOPED_TRACE(mark);
    MyResGroup target;
    target.m_isNew = mark;
    AddKey(target.m_attributes, L"stale");
    // This earlier schedule must go as well: ExpectLikeSource demands exactly two schedules, and a
    // leftover would make three.
    MySchedule old(CString(L"Old"), 1);
    target.AddSchedule(&old);
    target = source;
    ExpectLikeSource(target);
    EXPECT_FALSE(HasKey(target.m_attributes, L"stale")) << "former keys are dropped";
    EXPECT_EQ(mark, target.m_isNew);
  }
  MyResGroup& self = source;
  // Assignment replaces the target's contents, so without care for this case the group would empty
  // itself before copying.
  source = self;
  ExpectLikeSource(source);
}

// Gives `groups` a new group named `name`; the container destroys it.
void Hold(MyResRoot& groups, const wchar_t* name) {
  MyResGroup* group = new MyResGroup();
  group->SetName(name);
  ASSERT_EQ(1, groups.AddResGroup(group));
}

TEST(UniqueName, OffersTheFirstFreeName) {
  struct Row {
    const char* what;
    std::vector<const wchar_t*> held;
    const wchar_t* expected;
  } rows[] = {
      // Nothing held: the base text itself.
      {"no groups", {}, L"New Resource Group"},
      // The base and the 0 suffix taken, ignoring case: the next number.
      {"base in lower case and 0", {L"new resource group", L"New Resource Group0"},
       L"New Resource Group1"},
      // Only a numbered name taken: the base is free.
      {"only 1", {L"New Resource Group1"}, L"New Resource Group"},
      // Numbers are appended without separator, from 0 on.
      {"base only", {L"New Resource Group"}, L"New Resource Group0"},
      {"a run of numbers", {L"NEW RESOURCE GROUP", L"New Resource Group0", L"New Resource Group1",
                            L"New Resource Group2"},
       L"New Resource Group3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    MyResRoot groups;
    // Names are compared without case, so "new resource group" blocks the base text; with "New
    // Resource Group0" held too, the search goes on to 1.
    for (const wchar_t* name : row.held) Hold(groups, name);
    EXPECT_EQ(row.expected, groups.GetUniqueName());
    // Asking doesn't add a group, so a second call gives the same answer until a group of that
    // name is actually added.
    EXPECT_EQ(row.expected, groups.GetUniqueName()) << "the name is not reserved";
  }
}

// The base text is the library's own string 100, even while a module with another string 100
// (this test executable) is the framework's resource module.
TEST(UniqueName, BaseIsTheLibrarysOwnString) {
  MyResRoot groups;
  ResourceModuleGuard guard;
  HINSTANCE self = GetModuleHandleW(nullptr);
  wchar_t own[64] = {};
  // LoadStringW returns 0 when the string is absent. Without a competing string 100 in the
  // executable, the test couldn't tell which module was searched.
  ASSERT_LT(0, LoadStringW(self, 100, own, 64)) << "the test executable carries its own string 100";
  // From here on a lookup through the framework's current resource module would find the
  // executable's string instead of the library's.
  AfxSetResourceHandle(self);
  EXPECT_EQ(L"New Resource Group", groups.GetUniqueName());
  EXPECT_EQ(self, AfxGetResourceHandle()) << "the resource module is restored";
}

}  // namespace
