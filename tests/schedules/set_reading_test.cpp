// Schedule sets into schedules: a set's resource names, and a group's sets read from a node store
// written by hand, with sets of one name merged into one schedule.
#include <gtest/gtest.h>

#include <string>

#include "iface/sysconfig.h"
#include "schedules/my_res_group.h"
#include "schedules/group_store_read.h"
#include "tests/schedules/node_store_fixture.h"
#include "tests/schedules/schedule_text.h"
#include "tests/support/cstring_print.h"

namespace {

TEST(SetResources, EveryNameBecomesAResourceOfTheNode) {
  ScScheduleSet set(L"Night");
  set.AddResNameInSet(L"Pump A");
  set.AddResNameInSet(L"Pump B");
  set.AddResNameInSet(L"Pump A");  // a name listed twice is read twice
  MySchedule target(0);
  // The third argument becomes the node of every resource read, and each name in the set serves as
  // both name and key name.
  ReadSetResources(&set, &target, CString(L"NODEA"));
  EXPECT_EQ("Pump A/Pump A@NODEA Pump B/Pump B@NODEA Pump A/Pump A@NODEA",
            ResourcesText(target));
  // Only names, key names and the node are known: the key lists stay empty.
  for (POSITION pos = target.m_resources.GetHeadPosition(); pos != nullptr;) {
    MyResource& resource = target.m_resources.GetNext(pos);
    EXPECT_EQ(0, resource.m_attributes.GetCount());
    EXPECT_EQ(0, resource.m_events.GetCount());
    EXPECT_EQ(0, resource.m_properties.GetCount());
  }
}

TEST(SetResources, AreAppendedAfterThoseTheScheduleHas) {
  ScScheduleSet first(L"Night");
  first.AddResNameInSet(L"A");
  ScScheduleSet empty(L"Night");
  ScScheduleSet second(L"Night");
  second.AddResNameInSet(L"B");
  MySchedule target(0);
  ReadSetResources(&first, &target, CString(L"N1"));
  // A set without names adds nothing, so N2 appears nowhere in the result.
  ReadSetResources(&empty, &target, CString(L"N2"));
  ReadSetResources(&second, &target, CString(L"N3"));
  EXPECT_EQ("A/A@N1 B/B@N3", ResourcesText(target));
}

// A group "Night Shift" of node NODEA read from the group file that each test writes.
class GroupSchedules : public ::testing::Test {
 protected:
  GroupSchedules() : system(-1, -1, -1, 1, nullptr, nullptr) {}

  // Writes a group of `name` with `setsJson`, loads the node and reads the sets of `group`.
  void Read(const std::string& setsJson, const wchar_t* name = L"Night Shift") {
    // The stored group is always called Night Shift; `name` changes only the group object that
    // does the reading. A fatal failure here ends Read but not the test that called it, so a test
    // must still assert the schedule count before it uses a schedule.
    ASSERT_TRUE(store.WriteGroups(R"([{"name": "Night Shift", "sets": )" + setsJson + "}]"));
    ASSERT_EQ(SC_OK, store.Load(system));
    group.SetName(CString(name));
    group.ReadSchedules(&system);
  }

  // Schedule `index` of the group, or a failed assertion.
  MySchedule* Schedule(int index) {
    // Starts null, and a failed lookup only records a failure, so callers must check the pointer
    // before using it.
    MySchedule* schedule = nullptr;
    EXPECT_EQ(1, group.GetSchedule(index, &schedule)) << "schedule " << index;
    return schedule;
  }

  // `map` is the day of the week, and the slots `first` to `last` are inclusive. A slot is five
  // minutes: 108 to 203 reads back as 540-1020, as 108 * 5 = 540 and (203 + 1) * 5 = 1020.
  static std::string WeeklySchedule(const char* name, int map, int first, int last) {
    return std::string(R"({"name": ")") + name + R"(", "view": {"type": 2, "dayMaps": )" +
           DayMapsJson(7, map, {{first, last}}) + "}}";
  }

  NodeStore store;
  ScSystem system;
  MyResGroup group;
};

TEST_F(GroupSchedules, SetsSharingANameMergeIntoOneSchedule) {
  Read("[{\"name\": \"Night\", \"schedules\": [" + WeeklySchedule("Night", 3, 108, 203) +
       "], \"resources\": [\"A\", \"B\"]},"
       " {\"name\": \"Day\", \"schedules\": [" + WeeklySchedule("Day", 1, 0, 0) +
       "], \"resources\": [\"D\"]},"
       " {\"name\": \"Night\", \"schedules\": [" + WeeklySchedule("Night", 5, 0, 287) +
       "], \"resources\": [\"C\"]}]");
  // Three sets give two schedules, in the order in which each name first appears.
  ASSERT_EQ(2, group.m_schedules.GetCount());
  MySchedule* night = Schedule(0);
  ASSERT_NE(nullptr, night);
  EXPECT_EQ(std::wstring(L"Night"), Text(night->m_name));
  EXPECT_EQ(2, night->m_kind);
  // The second Night set would have added (5,16) 0-1440. A merge takes over only its resources,
  // here C, behind A and B.
  EXPECT_EQ("(3,16) 540-1020", DaysText(*night)) << "the second Night set's days are not read";
  EXPECT_EQ("A/A@NODEA B/B@NODEA C/C@NODEA", ResourcesText(*night));
  MySchedule* day = Schedule(1);
  ASSERT_NE(nullptr, day);
  EXPECT_EQ(std::wstring(L"Day"), Text(day->m_name));
  EXPECT_EQ("(1,16) 0-5", DaysText(*day));
  EXPECT_EQ("D/D@NODEA", ResourcesText(*day));
}

TEST_F(GroupSchedules, ASetWithoutSchedulesIsADailyScheduleWithoutDays) {
  Read(R"([{"name": "Idle", "schedules": [], "resources": ["X", "Y"]}])");
  ASSERT_EQ(1, group.m_schedules.GetCount());
  MySchedule* idle = Schedule(0);
  ASSERT_NE(nullptr, idle);
  EXPECT_EQ(std::wstring(L"Idle"), Text(idle->m_name));
  // The file gives no view to derive a kind from, so the schedule keeps kind 1, which a new one
  // starts with; the name comes from the set.
  EXPECT_EQ(1, idle->m_kind);
  EXPECT_EQ("", DaysText(*idle));
  EXPECT_EQ("X/X@NODEA Y/Y@NODEA", ResourcesText(*idle));
}

TEST_F(GroupSchedules, OnlyTheFirstIncludedScheduleIsRead) {
  Read("[{\"name\": \"Two\", \"schedules\": [" + WeeklySchedule("Two", 0, 0, 11) + ", " +
       WeeklySchedule("Second", 6, 0, 11) + "], \"resources\": []}]");
  ASSERT_EQ(1, group.m_schedules.GetCount());
  MySchedule* two = Schedule(0);
  ASSERT_NE(nullptr, two);
  // Had the second schedule of the set been read too, (6,16) 0-60 would follow here or a second
  // schedule would be counted above.
  EXPECT_EQ("(0,16) 0-60", DaysText(*two));
  EXPECT_EQ(std::wstring(L"Two"), Text(two->m_name));
}

TEST_F(GroupSchedules, TheScheduleNameWinsWhileSetsMergeBySetName) {
  Read("[{\"name\": \"S1\", \"schedules\": [" + WeeklySchedule("Other", 2, 0, 0) +
       "], \"resources\": [\"A\"]},"
       " {\"name\": \"S1\", \"schedules\": [], \"resources\": [\"B\"]}]");
  // The second S1 set has to find the schedule now called Other, so matching must go by the name
  // of the set it was read from. Comparing with m_name instead would give two schedules.
  ASSERT_EQ(1, group.m_schedules.GetCount());
  MySchedule* other = Schedule(0);
  ASSERT_NE(nullptr, other);
  EXPECT_EQ(std::wstring(L"Other"), Text(other->m_name));
  EXPECT_EQ("A/A@NODEA B/B@NODEA", ResourcesText(*other));
}

TEST_F(GroupSchedules, AYearlyViewFromTheFileKeeps29February) {
  // Maps run 31 to a month, so (29, 2) is map 31 + 28 = 59. Slots 0 and 286 to 287 become 0-5 and
  // 1430-1440, and view type 6 becomes kind 4.
  Read(std::string(R"([{"name": "Leap", "schedules": [{"name": "Leap", "view": {"type": 6, )") +
       "\"dayMaps\": " + DayMapsJson(372, 59, {{0, 0}, {286, 287}}) +
       R"(}}], "resources": []}])");
  ASSERT_EQ(1, group.m_schedules.GetCount());
  MySchedule* leap = Schedule(0);
  ASSERT_NE(nullptr, leap);
  EXPECT_EQ(4, leap->m_kind);
  EXPECT_EQ("(29,2) 0-5 1430-1440", DaysText(*leap));
}

TEST_F(GroupSchedules, SchedulesAlreadyHeldStay) {
  MySchedule kept(CString(L"Kept"), 0);
  kept.AddTime(0, 256, 0, 60);
  group.AddSchedule(&kept);
  Read(R"([{"name": "New", "schedules": [], "resources": []}])");
  // Reading appends behind the schedule already held. The count is asserted first because the
  // lines below follow the pointers from Schedule without a null check.
  ASSERT_EQ(2, group.m_schedules.GetCount());
  EXPECT_EQ(std::wstring(L"Kept"), Text(Schedule(0)->m_name));
  EXPECT_EQ("(0,256) 0-60", DaysText(*Schedule(0)));
  EXPECT_EQ(std::wstring(L"New"), Text(Schedule(1)->m_name));
}

TEST_F(GroupSchedules, TheGroupIsFoundByItsCurrentName) {
  struct Row {
    const char* what;
    const wchar_t* name;  // the group's current name when reading
    int schedules;
  };
  const Row rows[] = {
      {"the stored name", L"Night Shift", 1},
      // The system's group names are compared exactly.
      {"another case", L"night shift", 0},
      {"a group the system does not have", L"Day Shift", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // ReadSchedules keeps what the group already holds, so without this the schedule from the
    // first row would still be counted in the others.
    group.m_schedules.RemoveAll();
    Read(R"([{"name": "Only", "schedules": [], "resources": []}])", row.name);
    EXPECT_EQ(row.schedules, group.m_schedules.GetCount());
  }
}

TEST_F(GroupSchedules, ANullSystemAddsNothing) {
  group.ReadSchedules(nullptr);
  EXPECT_EQ(0, group.m_schedules.GetCount());
}

}  // namespace
