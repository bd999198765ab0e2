// Commits through a system that keeps its picture of the group file and commits through systems
// that read the file whole every time leave byte for byte the same files, answer the same, and
// the keeping system's groups stay what a fresh load reads.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "iface/sysconfig.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/store_text.h"

using storetest::Text;

namespace {

// Everything a loaded system tells of its groups, in its order, as text.
std::string Describe(ScSystem& system) {
  std::ostringstream out;
  for (ScGroup* group = system.GetFirstGroup(); group; group = system.GetNextGroup()) {
    const std::wstring name = Text(group->GetGroupName());
    out << std::string(name.begin(), name.end()) << " type " << group->GetGroupType() << " desc "
        << Text(group->GetDesc()).size();
    RWOrdered list;
    group->GetAttributes(list);
    for (long long id : storetest::Ids(list)) out << " a" << id;
    list.clearAndDestroy();
    group->GetProperties(list);
    for (size_t i = 0; i < list.entries(); ++i) {
      auto* property = static_cast<ScProperties*>(list[i]);
      out << " p" << Text(property->GetKeyname()).size() << "/" << property->GetValues().entries();
    }
    list.clearAndDestroy();
    ScGroupSchSetList sets;
    system.GetGroupSet(name.c_str(), sets);
    RWOrdered all;
    sets.GetAllSchSets(all);
    for (size_t s = 0; s < all.entries(); ++s) {
      auto* set = static_cast<ScScheduleSet*>(all[s]);
      out << " | set " << Text(set->GetSetName()).size() << " res " << set->TotalResNameInSet();
      for (int k = 0; k < set->TotalIncSch(); ++k) {
        ScView* view = set->GetFirstIncSch()->GetView();
        out << " view " << view->GetViewType() << ":";
        for (int m = 0; m < view->GetTotalDayMap(); ++m) {
          for (int slot = 0; slot < SC_DAYMAP_SLOTS; ++slot) out << view->GetDayMap()[m].iGet(slot);
        }
      }
    }
    out << "\n";
  }
  return out.str();
}

// A schedule set of one weekly or yearly schedule with a random run of slots.
ScScheduleSet RandomSet(std::mt19937& random, const wchar_t* name) {
  const bool yearly = random() % 3 == 0;
  std::vector<ScDayMap> maps(yearly ? SC_YEARLY_DAYMAPS : 7);
  const int map = static_cast<int>(random() % maps.size());
  const int first = static_cast<int>(random() % SC_DAYMAP_SLOTS);
  for (int slot = first; slot < first + 40 && slot < SC_DAYMAP_SLOTS; ++slot) maps[map].Set(slot, 1);
  ScView view;
  view.SetViewType(yearly ? 6 : 2);
  view.SetDayMap(maps.data(), static_cast<int>(maps.size()));
  ScSchedule schedule;
  schedule.SetSchName(name);
  schedule.SetView(&view);
  ScScheduleSet set(name);
  set.AddIncSch(&schedule);
  if (random() % 2) set.AddResNameInSet(L"RES \u00e9");
  return set;
}

const wchar_t* const kNames[] = {L"Night Shift", L"Day", L"Ni\u00f1o \"q\"", L"Late"};

// One recorded change, made the same way on every system it is given.
struct Change {
  int kind;  // 0 delete, 1 add, 2 replace sets
  const wchar_t* name;
  unsigned seed;  // of the added group's fields or the sets
};

void Record(ScSystem& system, const Change& change) {
  std::mt19937 random(change.seed);
  if (change.kind == 0) {
    system.DeleteGroup(change.name);
  } else if (change.kind == 1) {
    auto* group = new ScGroup(change.name, random() % 2 ? L"desc \\ / \t" : L"", random() % 9);
    RWOrdered ids, properties;
    storetest::FillIds(ids, {static_cast<long long>(random() % 100) - 50});
    group->SetAttributes(ids);
    auto* property = new ScProperties();
    property->SetKeyname(CollectableWString(L"Host"));
    if (random() % 2) property->AddValue(L"alpha");
    properties.insert(property);
    group->SetProperties(properties);
    ScGroupSchSetList sets;
    sets.SetBelongGroup(change.name);
    ScScheduleSet set = RandomSet(random, L"Week");
    sets.AddSchSet(&set);
    system.AddGroupAndSet(group, random() % 2 ? &sets : nullptr);
  } else {
    ScGroupSchSetList sets;
    sets.SetBelongGroup(change.name);
    for (unsigned k = random() % 3; k > 0; --k) {
      ScScheduleSet set = RandomSet(random, k % 2 ? L"Week" : L"Leap");
      sets.AddSchSet(&set);
    }
    system.ReplaceGroupSet(change.name, sets);
  }
}

TEST(KeptGroupFilePicture, CommitsLeaveTheBytesOfACommitThatReadsTheFileWhole) {
  const unsigned seed = 4242;
  std::mt19937 random(seed);
  ScratchFolder folder;
  const std::wstring start =
      L"{\"format\": 1, \"groups\": [{\"name\": \"Day\", \"zz\": [1.5, \"\\u00e9\"]}], \"x\": {}}";
  const std::string startText(start.begin(), start.end());
  ASSERT_TRUE(folder.Write(L"KEPT.grp", startText));
  ASSERT_TRUE(folder.Write(L"FRESH.grp", startText));
  ScSystem kept(1, -1, -1, 1, L"KEPT", folder.Path().c_str());
  ASSERT_EQ(SC_OK, kept.LoadGroups(1, 1, nullptr, nullptr));

  for (int step = 0; step < 150; ++step) {
    std::ostringstream trace;
    trace << "seed " << seed << " step " << step;
    SCOPED_TRACE(trace.str());
    if (random() % 10 == 0) {
      // Another writer leaves the same groups in another layout behind the kept system's back.
      std::string bytes;
      ASSERT_TRUE(folder.Read(L"KEPT.grp", bytes));
      const std::string other = nlohmann::json::parse(bytes).dump() + "\n";
      ASSERT_TRUE(folder.Write(L"KEPT.grp", other));
      ASSERT_TRUE(folder.Write(L"FRESH.grp", other));
    }
    std::vector<Change> changes;
    for (unsigned k = 1 + random() % 3; k > 0; --k) {
      changes.push_back(Change{static_cast<int>(random() % 3), kNames[random() % 4],
                               static_cast<unsigned>(random())});
    }
    ScSystem fresh(1, -1, -1, 1, L"FRESH", folder.Path().c_str());
    for (const Change& change : changes) {
      Record(kept, change);
      Record(fresh, change);
    }
    ASSERT_EQ(fresh.UpdateGroups(1), kept.UpdateGroups(1));
    std::string keptBytes, freshBytes;
    ASSERT_TRUE(folder.Read(L"KEPT.grp", keptBytes));
    ASSERT_TRUE(folder.Read(L"FRESH.grp", freshBytes));
    ASSERT_EQ(freshBytes, keptBytes);

    ScSystem reader(1, -1, -1, 1, L"KEPT", folder.Path().c_str());
    ASSERT_EQ(SC_OK, reader.LoadGroups(1, 1, nullptr, nullptr));
    ASSERT_EQ(Describe(reader), Describe(kept)) << "the kept system's groups";
  }
}

TEST(KeptGroupFilePicture, AFileChangedBehindALoadedSystemAtTheSameSizeIsReadWhole) {
  // A loaded system knows the file by its size and digest only: a change of one byte by
  // another writer, the size kept, must still reach the commit.
  ScratchFolder folder;
  const std::string before =
      "{\n  \"format\": 1,\n  \"groups\": [\n    {\n      \"desc\": \"aaaa\",\n"
      "      \"name\": \"G\"\n    },\n    {\n      \"desc\": \"\",\n      \"name\": \"H\"\n    }\n"
      "  ]\n}\n";
  ASSERT_TRUE(folder.Write(L"KEPT.grp", before));
  ScSystem kept(1, -1, -1, 1, L"KEPT", folder.Path().c_str());
  ASSERT_EQ(SC_OK, kept.LoadGroups(1, 1, nullptr, nullptr));
  std::string changed = before;
  changed.replace(changed.find("aaaa"), 4, "abba");
  ASSERT_EQ(before.size(), changed.size());
  ASSERT_TRUE(folder.Write(L"KEPT.grp", changed));
  ASSERT_TRUE(folder.Write(L"FRESH.grp", changed));

  ScSystem fresh(1, -1, -1, 1, L"FRESH", folder.Path().c_str());
  for (ScSystem* system : {&kept, &fresh}) {
    ScGroupSchSetList sets;
    ScScheduleSet set(L"Night");
    sets.AddSchSet(&set);
    ASSERT_EQ(SC_OK, system->ReplaceGroupSet(L"H", sets));
    ASSERT_EQ(SC_OK, system->UpdateGroups(1));
  }
  std::string keptBytes, freshBytes;
  ASSERT_TRUE(folder.Read(L"KEPT.grp", keptBytes));
  ASSERT_TRUE(folder.Read(L"FRESH.grp", freshBytes));
  EXPECT_EQ(freshBytes, keptBytes);
  EXPECT_NE(std::string::npos, keptBytes.find("\"abba\"")) << "the other writer's change";
  ScSystem reader(1, -1, -1, 1, L"KEPT", folder.Path().c_str());
  ASSERT_EQ(SC_OK, reader.LoadGroups(1, 1, nullptr, nullptr));
  EXPECT_EQ(Describe(reader), Describe(kept));
}

TEST(KeptGroupFilePicture, AByteChangedAnywhereInALargeFileBehindACommittedSystemIsKept) {
  // A system that committed keeps the text it wrote and compares the file with it a piece at a
  // time: one byte changed by another writer, the size kept, at the start, at either side of a
  // piece's end or in the last piece, must reach the next commit.
  const size_t kDescription = 700000;
  const std::string head = "{\n  \"format\": 1,\n  \"groups\": [\n    {\n      \"desc\": \"";
  const std::string before = head + std::string(kDescription, 'a') +
                             "\",\n      \"name\": \"G\"\n    },\n    {\n      \"desc\": \"\",\n"
                             "      \"name\": \"H\"\n    }\n  ]\n}\n";
  const struct {
    const char* where;
    size_t offset;  // in the file, within G's description
  } kRows[] = {
      {"first byte of the description", head.size()},
      {"last byte of the first piece", (256u << 10) - 1},
      {"first byte of the second piece", 256u << 10},
      {"in the third piece", (512u << 10) + 17},
      {"last byte of the description", head.size() + kDescription - 1},
  };
  auto commitSets = [](ScSystem& system, const wchar_t* setName) {
    ScGroupSchSetList sets;
    ScScheduleSet set(setName);
    sets.AddSchSet(&set);
    return system.ReplaceGroupSet(L"H", sets) == SC_OK && system.UpdateGroups(1) == SC_OK;
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.where);
    ScratchFolder folder;
    ASSERT_TRUE(folder.Write(L"KEPT.grp", before));
    ScSystem kept(1, -1, -1, 1, L"KEPT", folder.Path().c_str());
    ASSERT_EQ(SC_OK, kept.LoadGroups(1, 1, nullptr, nullptr));
    ASSERT_TRUE(commitSets(kept, L"Day"));
    std::string committed;
    ASSERT_TRUE(folder.Read(L"KEPT.grp", committed));
    ASSERT_EQ('a', committed[row.offset]);
    committed[row.offset] = 'b';
    ASSERT_TRUE(folder.Write(L"KEPT.grp", committed));

    ASSERT_TRUE(commitSets(kept, L"Night"));
    std::string after;
    ASSERT_TRUE(folder.Read(L"KEPT.grp", after));
    ASSERT_GT(after.size(), row.offset);
    EXPECT_EQ('b', after[row.offset]) << "the other writer's change";
    EXPECT_NE(std::string::npos, after.find("\"Night\"")) << "the commit's own change";
  }
}

}  // namespace
