// The sets a commit replaces: the file holds exactly what dumping the group with their JSON
// writes (names that need escapes, every view type, several schedules a set), and the committing
// system then holds the sets a fresh load reads from that file, also for a name the store can
// only write with U+FFFD in place of an unpaired surrogate.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/utf8_text.h"
#include "iface/sysconfig.h"
#include "tests/support/day_map_hex.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/store_text.h"

using Json = nlohmann::json;
using storetest::Text;

namespace {

const wchar_t kNode[] = L"N1";

// A schedule as the test knows it: its name, view type and maps, each map its slots in service.
struct ScheduleShape {
  std::wstring name;
  int type;
  std::vector<std::vector<bool>> maps;
};

struct SetShape {
  std::wstring name;
  std::vector<ScheduleShape> schedules;
  std::vector<std::wstring> resources;
};

// A random name: words, and now and then what a dump must escape, a letter beyond ASCII, a
// character beyond the BMP, and (when `lone`) an unpaired surrogate: a high one last or before
// a letter, a low one, or a low one before a high one.
std::wstring RandomName(std::mt19937& random, bool lone) {
  static const wchar_t* const kPieces[] = {L"Night", L" ",      L"A",      L"\"",     L"\\",
                                           L"\n",    L"\t",     L"\x01",   L"\x1f",   L"/",
                                           L"\x7f",  L"\x00e9", L"\x20ac", L"\xd83d\xde00"};
  std::wstring name;
  for (size_t k = random() % 5; k > 0; --k) name += kPieces[random() % 14];
  static const wchar_t* const kUnpaired[] = {L"\xd800", L"\xdbff" L"A", L"\xdc00",
                                             L"\xdfff\xd800"};
  if (lone) name += kUnpaired[random() % 4];
  return name;
}

// Maps of a view of `type`: none, one, seven or 372; a yearly view mostly of few distinct maps,
// as calendars are, so that alike maps meet (a view holds those once), and now and then of maps
// all different.
std::vector<std::vector<bool>> RandomMaps(std::mt19937& random, int type) {
  const size_t count = type == 0 ? 0 : type == 1 ? 1 : type == 2 ? 7 : SC_YEARLY_DAYMAPS;
  const size_t distinct = random() % 4 == 0 ? count : 3;
  std::vector<std::vector<bool>> patterns(distinct, std::vector<bool>(SC_DAYMAP_SLOTS));
  for (std::vector<bool>& pattern : patterns) {
    for (int slot = 0; slot < SC_DAYMAP_SLOTS; ++slot) pattern[slot] = random() % 3 == 0;
  }
  std::vector<std::vector<bool>> maps;
  for (size_t m = 0; m < count; ++m) {
    maps.push_back(patterns[distinct == count ? m : random() % 3]);
  }
  return maps;
}

std::vector<SetShape> RandomSets(std::mt19937& random, bool lone) {
  std::vector<SetShape> sets(random() % 4);
  for (SetShape& set : sets) {
    set.name = RandomName(random, lone && random() % 2 == 0);
    set.schedules.resize(random() % 3);
    for (ScheduleShape& schedule : set.schedules) {
      schedule.name = RandomName(random, lone && random() % 3 == 0);
      schedule.type = static_cast<int>(random() % 7);
      schedule.maps = RandomMaps(random, schedule.type);
    }
    for (size_t r = random() % 3; r > 0; --r) {
      set.resources.push_back(RandomName(random, lone && random() % 3 == 0));
    }
  }
  return sets;
}

ScGroupSchSetList Built(const std::vector<SetShape>& shapes, const wchar_t* group) {
  ScGroupSchSetList list;
  list.SetBelongGroup(group);
  for (const SetShape& shape : shapes) {
    ScScheduleSet set(shape.name.c_str());
    for (const ScheduleShape& schedule : shape.schedules) {
      std::vector<ScDayMap> maps(schedule.maps.size());
      for (size_t m = 0; m < maps.size(); ++m) {
        for (int slot = 0; slot < SC_DAYMAP_SLOTS; ++slot) maps[m].Set(slot, schedule.maps[m][slot]);
      }
      ScView view;
      view.SetViewType(schedule.type);
      view.SetDayMap(maps.data(), static_cast<int>(maps.size()));
      ScSchedule built;
      built.SetSchName(schedule.name.c_str());
      built.SetView(&view);
      set.AddIncSch(&built);
    }
    for (const std::wstring& resource : shape.resources) set.AddResNameInSet(resource.c_str());
    list.AddSchSet(&set);
  }
  return list;
}

// The reference: the sets' JSON as the store encodes them, built from the shapes.
Json Encoded(const std::vector<SetShape>& shapes) {
  Json sets = Json::array();
  for (const SetShape& shape : shapes) {
    Json schedules = Json::array();
    for (const ScheduleShape& schedule : shape.schedules) {
      Json maps = Json::array();
      for (const std::vector<bool>& map : schedule.maps) {
        maps.push_back(DayMapHex([&map](int slot) { return map[slot]; }));
      }
      schedules.push_back(Json{{"name", zq::ToUtf8(schedule.name)},
                               {"view", Json{{"type", schedule.type}, {"dayMaps", maps}}}});
    }
    Json resources = Json::array();
    for (const std::wstring& resource : shape.resources) resources.push_back(zq::ToUtf8(resource));
    sets.push_back(Json{{"name", zq::ToUtf8(shape.name)},
                        {"schedules", schedules},
                        {"resources", resources}});
  }
  return sets;
}

// Every unit of a text, so that a U+FFFD and a surrogate tell apart.
std::string Units(const std::wstring& text) {
  std::ostringstream out;
  for (wchar_t unit : text) out << std::hex << static_cast<unsigned>(unit) << ".";
  return out.str();
}

// What GetGroupSet gives of the group `name`: each set's name, resources and first schedule.
std::string DescribeSets(ScSystem& system, const wchar_t* name) {
  ScGroupSchSetList sets;
  if (system.GetGroupSet(name, sets) != SC_OK) return "no group";
  std::ostringstream out;
  RWOrdered all;
  sets.GetAllSchSets(all);
  for (size_t s = 0; s < all.entries(); ++s) {
    auto* set = static_cast<ScScheduleSet*>(all[s]);
    out << "set " << Units(Text(set->GetSetName())) << " schedules " << set->TotalIncSch()
        << " resources";
    for (int r = 0; r < set->TotalResNameInSet(); ++r) {
      out << " " << Units(Text(r == 0 ? set->GetFirstResName() : set->GetNextResName()));
    }
    if (ScSchedule* schedule = set->GetFirstIncSch()) {
      ScView* view = schedule->GetView();
      out << " first " << Units(Text(schedule->GetSchName())) << " type " << view->GetViewType();
      for (int m = 0; m < view->GetTotalDayMap(); ++m) {
        unsigned long words[SC_DAYMAP_WORDS];
        view->GetDayMap()[m].GetWords(words);
        for (unsigned long word : words) out << " " << word;
      }
    }
    out << "\n";
  }
  return out.str();
}

// A committed set's names are checked this way before the set is held as it was given: the
// check must answer as converting them would.
TEST(CommittedSets, ANameReadsBackFromUtf8ExactlyWhenEverySurrogateIsPaired) {
  const struct Row {
    const char* what;
    std::wstring text;
    bool readsBack;
  } rows[] = {
      {"empty", L"", true},
      {"ASCII", L"Night", true},
      {"a pair", L"A\xd83d\xde00", true},
      {"a null inside", std::wstring(L"a\0b", 3), true},
      {"a high one last", L"A\xd800", false},
      {"a high one before a letter", L"\xdbff" L"A", false},
      {"a low one alone", L"\xdc00", false},
      {"a low one before a high one", L"\xdfff\xd800", false},
      {"a high one before a pair", L"\xd800\xd800\xdc00", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::wstring back;
    ASSERT_TRUE(zq::FromUtf8(zq::ToUtf8(row.text), back));
    EXPECT_EQ(row.readsBack, back == row.text) << "the conversion itself";
    EXPECT_EQ(row.readsBack, zq::ReadsBackFromUtf8(row.text.data(), row.text.size()));
  }
}

TEST(CommittedSets, AreWrittenAsTheirJsonDumpsAndHeldAsAFreshLoadReadsThem) {
  const unsigned seed = 1618;
  std::mt19937 random(seed);
  ScratchFolder folder;
  ASSERT_TRUE(folder.Write(L"N1.grp",
                           R"({"format": 1, "groups": [{"name": "G", "zz": [1]}, {"name": "H"}]})"));
  for (int round = 0; round < 40; ++round) {
    // Odd rounds commit through a system that pictures the file, even ones read it whole; every
    // fifth round has unpaired surrogates in names.
    const bool loaded = round % 2 == 1;
    const bool lone = round % 5 == 4;
    std::ostringstream trace;
    trace << "seed " << seed << " round " << round << (loaded ? " loaded" : " unloaded")
          << (lone ? ", an unpaired surrogate" : "");
    SCOPED_TRACE(trace.str());
    const std::vector<SetShape> shapes = RandomSets(random, lone);
    const wchar_t* group = random() % 2 ? L"G" : L"H";

    std::string before;
    ASSERT_TRUE(folder.Read(L"N1.grp", before));
    Json expected = Json::parse(before);
    for (Json& held : expected["groups"]) {
      if (held["name"] == zq::ToUtf8(group)) held["sets"] = Encoded(shapes);
    }

    ScSystem system(1, -1, -1, 1, kNode, folder.Path().c_str());
    if (loaded) {
      ASSERT_EQ(SC_OK, system.LoadGroups(1, 1, nullptr, nullptr));
    }
    // The round's sets are laid out in memory that earlier texts leave: of sets committed
    // before them, and of sets they supersede before the commit.
    ScGroupSchSetList committedBefore = Built(RandomSets(random, false), group);
    ASSERT_EQ(SC_OK, system.ReplaceGroupSet(group, committedBefore));
    ASSERT_EQ(SC_OK, system.UpdateGroups(1));
    ScGroupSchSetList superseded = Built(RandomSets(random, false), group);
    ASSERT_EQ(SC_OK, system.ReplaceGroupSet(group, superseded));
    ScGroupSchSetList sets = Built(shapes, group);
    ASSERT_EQ(SC_OK, system.ReplaceGroupSet(group, sets));
    ASSERT_EQ(SC_OK, system.UpdateGroups(1));

    std::string after;
    ASSERT_TRUE(folder.Read(L"N1.grp", after));
    ASSERT_EQ(expected.dump(2, ' ', false, Json::error_handler_t::replace) + "\n", after);
    if (loaded) {
      ScSystem reader(1, -1, -1, 1, kNode, folder.Path().c_str());
      ASSERT_EQ(SC_OK, reader.LoadGroups(1, 1, nullptr, nullptr));
      for (const wchar_t* name : {L"G", L"H"}) {
        EXPECT_EQ(DescribeSets(reader, name), DescribeSets(system, name)) << Units(name);
      }
    }
  }
}

TEST(CommittedSets, EachSaveAfterACommitWritesEverySetAsItIsThen) {
  // The sets a commit wrote lend their texts to the next save of the group where they are still
  // the same; a set changed in one map, in its name, in a resource, or moved must be written anew.
  std::mt19937 random(2718);
  std::vector<SetShape> shapes(3);
  for (size_t i = 0; i < shapes.size(); ++i) {
    shapes[i].name = L"Set " + std::to_wstring(i);
    shapes[i].schedules.push_back({L"Year " + std::to_wstring(i), 6, RandomMaps(random, 6)});
    shapes[i].resources = {L"R1", L"R2"};
  }
  const struct {
    const char* edit;
    std::function<void(std::vector<SetShape>&)> apply;
  } kSaves[] = {
      {"first commit", [](std::vector<SetShape>&) {}},
      {"unchanged", [](std::vector<SetShape>&) {}},
      {"one slot of one map of the middle set",
       [](std::vector<SetShape>& sets) {
         std::vector<bool>& map = sets[1].schedules[0].maps[40];
         map[100] = !map[100];
       }},
      {"the last set's name", [](std::vector<SetShape>& sets) { sets[2].name += L"!"; }},
      {"a resource of the first set",
       [](std::vector<SetShape>& sets) { sets[0].resources[1] = L"R3"; }},
      {"the first two sets swapped",
       [](std::vector<SetShape>& sets) { std::swap(sets[0], sets[1]); }},
      {"a set fewer", [](std::vector<SetShape>& sets) { sets.erase(sets.begin()); }},
      {"a set more",
       [&random](std::vector<SetShape>& sets) {
         sets.push_back({L"Added", {{L"Day", 1, RandomMaps(random, 1)}}, {}});
       }},
  };
  ScratchFolder folder;
  ASSERT_TRUE(
      folder.Write(L"N1.grp", R"({"format": 1, "groups": [{"name": "G"}, {"name": "H"}]})"));
  ScSystem system(1, -1, -1, 1, kNode, folder.Path().c_str());
  ASSERT_EQ(SC_OK, system.LoadGroups(1, 1, nullptr, nullptr));
  for (const auto& save : kSaves) {
    SCOPED_TRACE(save.edit);
    save.apply(shapes);
    std::string before;
    ASSERT_TRUE(folder.Read(L"N1.grp", before));
    Json expected = Json::parse(before);
    expected["groups"][0]["sets"] = Encoded(shapes);
    ScGroupSchSetList sets = Built(shapes, L"G");
    ASSERT_EQ(SC_OK, system.ReplaceGroupSet(L"G", sets));
    ASSERT_EQ(SC_OK, system.UpdateGroups(1));
    std::string after;
    ASSERT_TRUE(folder.Read(L"N1.grp", after));
    ASSERT_EQ(expected.dump(2, ' ', false, Json::error_handler_t::replace) + "\n", after);
  }
}

}  // namespace
