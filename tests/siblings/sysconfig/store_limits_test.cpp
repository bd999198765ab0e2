// A node store that no process could walk or hold is refused in words: a group file nested
// deeper than the store allows, and a file too big for the address space left, give a status
// and leave everything as it was; the process goes on.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "iface/sysconfig.h"
#include "common/address_space.h"
#include "tests/support/pe_header.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/store_text.h"

using storetest::DayMapHex;
using storetest::GroupNames;

namespace {

// A group file of one group "G" whose field "extra", unknown to the store, is an array nested
// `depth` deep, and a second group "H".
std::string NestedGroupFile(int depth) {
  std::string text = "{\"format\": 1, \"groups\": [{\"name\": \"G\", \"extra\": ";
  text.append(static_cast<size_t>(depth), '[');
  text.append(static_cast<size_t>(depth), ']');
  return text + "}, {\"name\": \"H\"}]}\n";
}

// The whole day in service, as one yearly set of the group `name`.
std::string YearlyGroup(const std::string& name) {
  std::string maps;
  for (int m = 0; m < SC_YEARLY_DAYMAPS; ++m) maps += (m ? ",\"" : "\"") + DayMapHex(0, 287) + "\"";
  return "{\"name\": \"" + name + "\", \"sets\": [{\"name\": \"Year\", \"schedules\": [{\"name\": " +
         "\"Year\", \"view\": {\"type\": 6, \"dayMaps\": [" + maps + "]}}]}]}";
}

// A generated store of `groups` yearly groups.
std::string YearlyStore(int groups) {
  std::string text = "{\"format\": 1, \"groups\": [";
  for (int g = 0; g < groups; ++g) text += (g ? ", " : "") + YearlyGroup("Y" + std::to_string(g));
  return text + "]}\n";
}

class StoreLimitsTest : public testing::Test {
 protected:
  ScSystem System() { return ScSystem(0, 0, -1, 1, L"N1", m_folder.Path().c_str()); }

  // The store's file after a commit that replaced the sets of "H" with one empty set.
  ScStatus ReplaceSetsOfH(ScSystem& system) {
    ScGroupSchSetList sets;
    ScScheduleSet set(L"Night");
    sets.AddSchSet(&set);
    system.ReplaceGroupSet(L"H", sets);
    return system.UpdateGroups(1);
  }

  ScratchFolder m_folder;
};

TEST_F(StoreLimitsTest, NestingIsReadWrittenAndRefusedByItsDepth) {
  struct Row {
    int depth;
    ScStatus load;
  };
  // Up to the limit an unknown field loads and survives a commit; one deeper, and far deeper
  // (where a walk of the parsed text would run out of stack), the file is refused whole.
  const Row rows[] = {{1, SC_OK}, {61, SC_OK}, {62, SC_ERR_FORMAT}, {25000, SC_ERR_FORMAT},
                      {1000000, SC_ERR_FORMAT}};
  for (const Row& row : rows) {
    SCOPED_TRACE("nested " + std::to_string(row.depth) + " deep in the field");
    const std::string file = NestedGroupFile(row.depth);
    ASSERT_TRUE(m_folder.Write(L"N1.grp", file));
    ScSystem system = System();
    EXPECT_EQ(row.load, system.LoadGroups(1, 1, nullptr, nullptr));
    std::string after;
    if (row.load == SC_OK) {
      EXPECT_EQ((std::vector<std::wstring>{L"G", L"H"}), GroupNames(system));
      ASSERT_EQ(SC_OK, ReplaceSetsOfH(system));
      ASSERT_TRUE(m_folder.Read(L"N1.grp", after));
      // The unknown field is written back whole, and what was written loads again.
      EXPECT_LE(row.depth, std::count(after.begin(), after.end(), '['));
      ScSystem again = System();
      EXPECT_EQ(SC_OK, again.LoadGroups(1, 1, nullptr, nullptr));
      EXPECT_EQ(2, again.NumOfGroups());
    } else {
      EXPECT_EQ(0, system.NumOfGroups());
      // A commit over such a file refuses too, and leaves it byte for byte.
      EXPECT_EQ(SC_ERR_FORMAT, ReplaceSetsOfH(system));
      ASSERT_TRUE(m_folder.Read(L"N1.grp", after));
      EXPECT_EQ(file, after);
    }
  }
}

TEST_F(StoreLimitsTest, BracketsInsideTextsDoNotCountAsNesting) {
  const std::string brackets(5000, '[');
  ASSERT_TRUE(m_folder.Write(
      L"N1.grp", "{\"format\": 1, \"groups\": [{\"name\": \"G\", \"desc\": \"" + brackets +
                     "\\\"" + brackets + "\"}]}\n"));
  ScSystem system = System();
  EXPECT_EQ(SC_OK, system.LoadGroups(1, 1, nullptr, nullptr));
  EXPECT_EQ((std::vector<std::wstring>{L"G"}), GroupNames(system));
}

TEST_F(StoreLimitsTest, AFileBiggerThanTheAddressSpaceIsRefusedBeforeItIsRead) {
  // 3.5 GB that hold no data (a sparse tail): no 32-bit process could parse it.
  const std::wstring path = m_folder.File(L"N1.grp");
  ASSERT_TRUE(m_folder.Write(L"N1.grp", YearlyStore(1)));
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  LARGE_INTEGER size;
  size.QuadPart = 3584ll << 20;
  EXPECT_TRUE(SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && SetEndOfFile(file));
  CloseHandle(file);
  ScSystem system = System();
  EXPECT_EQ(SC_ERR_MEMORY, system.LoadGroups(1, 1, nullptr, nullptr));
  EXPECT_EQ(0, system.NumOfGroups());
  EXPECT_EQ(0, system.IsGroupLoad());
}

TEST_F(StoreLimitsTest, AStoreIsRefusedWhileTheAddressSpaceLeftCannotHoldItAndLoadsAfterwards) {
  ASSERT_TRUE(m_folder.Write(L"N1.grp", YearlyStore(20)));
  // All the address space taken (reserved, not committed) but 64 MB, less than the room a load
  // leaves for editing: the store is then refused, whatever its size.
  std::vector<void*> taken;
  for (SIZE_T block = 256u << 20; block >= (1u << 20);) {
    if (void* at = VirtualAlloc(nullptr, block, MEM_RESERVE, PAGE_NOACCESS)) {
      taken.push_back(at);
    } else {
      block /= 2;
    }
  }
  for (size_t given = 0; given < (64u << 20) && !taken.empty(); taken.pop_back()) {
    MEMORY_BASIC_INFORMATION region;
    VirtualQuery(taken.back(), &region, sizeof region);
    given += region.RegionSize;
    VirtualFree(taken.back(), 0, MEM_RELEASE);
  }
  ScSystem system = System();
  const ScStatus whileTaken = system.LoadGroups(1, 1, nullptr, nullptr);
  const int groupsWhileTaken = system.NumOfGroups();
  for (void* at : taken) VirtualFree(at, 0, MEM_RELEASE);
  EXPECT_EQ(SC_ERR_MEMORY, whileTaken);
  EXPECT_EQ(0, groupsWhileTaken);
  EXPECT_EQ(SC_OK, system.LoadGroups(1, 1, nullptr, nullptr));
  EXPECT_EQ(20, system.NumOfGroups());
}

TEST_F(StoreLimitsTest, TheProcessHasTheAddressSpaceItsHeaderPromises) {
  // These tests run in a plain and in a large-address-aware process; the second, as the
  // editor, can reserve beyond 2 GB, which the store's judgement of a load counts on.
  const unsigned long long reservable = zq::ReservableBytes(3072ull << 20, 0);
  if (ThisProcessLargeAddressAware()) {
    EXPECT_GT(reservable, 2048ull << 20);
  } else {
    EXPECT_LT(reservable, 2048ull << 20);
  }
}

}  // namespace
