// Cases timing what the editor does with a node store: reading groups and resources, writing
// a group back.
#include <memory>
#include <string>
#include <vector>

#include "bench/cases.h"
#include "bench/store_generator.h"
#include "iface/sysconfig.h"
#include "schedules/my_res_group.h"
#include "tree/my_res_list.h"
#include "tree/my_res_root.h"

namespace {

constexpr const wchar_t* kGroupNode = L"ZQBENCHGROUPS";
constexpr const wchar_t* kResourceNode = L"ZQBENCHRESOURCES";

// A system of one generated node, loaded at its first use and kept for the following
// repetitions, as the editor keeps the one it loaded.
struct LoadedNode {
  std::wstring folder;
  const wchar_t* node;
  bool written;  // false when the generated files could not be written
  std::unique_ptr<ScSystem> system;

  ScSystem* Get() {
    if (written && !system) {
      system = std::make_unique<ScSystem>(3, 3, 3, 1, node, folder.c_str());
      if (system->Load(3, 3, 3, 0, node, folder.c_str()) != SC_OK) system.reset();
    }
    return system.get();
  }
};

BenchCase StoreLoadCase(std::shared_ptr<LoadedNode> store, int groups, int repetitions) {
  return {"ScSystem Load groups",
          "reading the generated node files into a system configuration (the store itself)", 1,
          repetitions, [store, groups](Stopwatch& watch) {
            if (!store->written) return false;
            ScSystem system(3, 3, 3, 1, store->node, store->folder.c_str());
            watch.Start();
            const ScStatus status =
                system.Load(3, 3, 3, 0, store->node, store->folder.c_str());
            watch.Stop();
            return status == SC_OK && system.NumOfGroups() == groups;
          }};
}

BenchCase GroupSetCase(std::shared_ptr<LoadedNode> store, int groups, int repetitions) {
  return {"ScSystem GetGroupSet",
          "copying one group's two schedule sets out of the loaded store, where reading "
          "a group's schedules starts",
          groups, repetitions, [store, groups](Stopwatch& watch) {
            ScSystem* system = store->Get();
            if (!system) return false;
            std::vector<std::wstring> names;
            for (int g = 0; g < groups; ++g) names.push_back(L"Group " + std::to_wstring(g));
            std::vector<ScGroupSchSetList> sets(groups);
            int found = 0;
            watch.Start();
            for (int g = 0; g < groups; ++g) {
              if (system->GetGroupSet(names[g].c_str(), sets[g]) == SC_OK) ++found;
            }
            watch.Stop();
            return found == groups;
          }};
}

BenchCase GroupLoadCase(std::shared_ptr<LoadedNode> store, int groups, int repetitions) {
  return {"LoadResourceGroups",
          "one group (a weekly and a yearly schedule) made by MyResRoot::LoadResourceGroups",
          groups, repetitions, [store, groups](Stopwatch& watch) {
            ScSystem* system = store->Get();
            if (!system) return false;
            auto root = std::make_unique<MyResRoot>();
            watch.Start();
            const int finished = root->LoadResourceGroups(system, nullptr);
            watch.Stop();
            MySchedule* yearly = nullptr;
            return finished == 1 && root->GetNumResGroups() == groups &&
                   root->GetResGroup(0)->GetSchedule(1, &yearly) == 1;
          }};
}

// The first group of the store as loading makes it, kept across repetitions.
struct WrittenGroup {
  std::shared_ptr<LoadedNode> store;
  MyResRoot root;
  MyResGroup* group = nullptr;
};

BenchCase WriteOutCase(std::shared_ptr<LoadedNode> store, int groups, int repetitions) {
  auto written = std::make_shared<WrittenGroup>();
  written->store = store;
  return {"MyResGroup WriteOut",
          "storing one group with a yearly and a weekly schedule among all the groups "
          "(no notification)",
          1, repetitions, [written, groups](Stopwatch& watch) {
            ScSystem* system = written->store->Get();
            if (!system) return false;
            if (!written->group) {
              if (!written->root.LoadResourceGroups(system, nullptr)) return false;
              written->group = written->root.GetResGroup(0);
              if (!written->group) return false;
            }
            watch.Start();
            written->group->WriteOut(system, 0);
            watch.Stop();
            // A committed write leaves every group stored, the written one with both sets.
            ScSystem check(3, 3, 3, 1, written->store->node, written->store->folder.c_str());
            if (check.Load(3, 3, 3, 0, written->store->node,
                           written->store->folder.c_str()) != SC_OK) {
              return false;
            }
            MyResGroup reread;
            reread.SetName(written->group->GetName());
            reread.ReadSchedules(&check);
            MySchedule* schedule = nullptr;
            return check.NumOfGroups() == groups && reread.GetSchedule(1, &schedule) == 1;
          }};
}

BenchCase ResourceLoadCase(std::shared_ptr<LoadedNode> store, const ResourceStoreShape& shape,
                           int repetitions) {
  return {"MyResList LoadResources",
          "one resource (with its type's attributes, events, properties) of a big plug-in "
          "made by MyResList::LoadResources",
          shape.resources, repetitions, [store, shape](Stopwatch& watch) {
            ScSystem* system = store->Get();
            if (!system) return false;
            auto list = std::make_unique<MyResList>();
            watch.Start();
            list->LoadResources(system);
            watch.Stop();
            MyResource* last = list->GetResource(shape.resources - 1);
            return list->GetNumResources() == shape.resources && last &&
                   last->m_attributes.GetCount() == shape.keysEach &&
                   last->m_properties.GetCount() == shape.keysEach;
          }};
}

}  // namespace

void AddStoreCases(const BenchOptions& options, const std::wstring& folder,
                   std::vector<BenchCase>& cases) {
  const GroupStoreShape groups{options.quick ? 10 : 200, 50};
  const ResourceStoreShape resources{options.quick ? 5 : 40, options.quick ? 200 : 4000, 5};
  const int reps = options.quick ? 2 : 7;
  // Cases of a store that could not be written fail and say so in the table.
  auto groupStore = std::make_shared<LoadedNode>(
      LoadedNode{folder, kGroupNode, WriteGroupStore(folder, kGroupNode, groups), nullptr});
  auto resourceStore = std::make_shared<LoadedNode>(LoadedNode{
      folder, kResourceNode, WriteResourceStore(folder, kResourceNode, resources), nullptr});
  cases.push_back(StoreLoadCase(groupStore, groups.groups, reps));
  cases.push_back(GroupSetCase(groupStore, groups.groups, reps));
  cases.push_back(GroupLoadCase(groupStore, groups.groups, reps));
  cases.push_back(WriteOutCase(groupStore, groups.groups, reps));
  cases.push_back(ResourceLoadCase(resourceStore, resources, reps));
}
