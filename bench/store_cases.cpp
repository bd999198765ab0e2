// Cases timing what the editor does with a node store: loading its groups, and saving one group,
// every group, or a group of many schedules.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/cases.h"
#include "bench/file_io.h"
#include "bench/lean_groups.h"
#include "bench/model_compare.h"
#include "bench/store_generator.h"
#include "iface/sysconfig.h"
#include "schedules/my_res_group.h"
#include "tree/my_res_root.h"

using Json = nlohmann::json;

namespace {

constexpr int kResources = 50;

// The generated stores of one case, one node per size, written at the size's first repetition;
// and, for the cases that save, the system and the groups loaded from it, kept across the
// repetitions as the editor keeps the ones it loaded.
struct Stores {
  std::wstring folder;
  std::wstring prefix;  // node names are the prefix and the size
  std::function<GroupStoreShape(int size)> shape;
  struct Node {
    bool written = false;
    std::unique_ptr<ScSystem> system;
    std::unique_ptr<MyResRoot> root;
    std::unique_ptr<MyResRoot> reference;  // the groups as the anchor builds them
  };
  std::map<int, Node> nodes;

  std::wstring NodeName(int size) const { return prefix + std::to_wstring(size); }
  std::wstring GrpPath(int size) const { return folder + L"\\" + NodeName(size) + L".grp"; }
  std::wstring AnchorPath(int size) const { return folder + L"\\" + NodeName(size) + L".anchor"; }

  // The node of `size`, written when it is not yet; null when it cannot be.
  Node* Written(int size) {
    Node& node = nodes[size];
    if (!node.written) node.written = WriteGroupStore(folder, NodeName(size).c_str(), shape(size));
    return node.written ? &node : nullptr;
  }

  // The node of `size` with the groups the anchor builds from it; null when that fails.
  Node* Referenced(int size) {
    Node* node = Written(size);
    if (!node) return nullptr;
    if (!node->reference) {
      auto reference = std::make_unique<MyResRoot>();
      if (!LeanLoadGroups(GrpPath(size), CString(NodeName(size).c_str()), *reference)) {
        return nullptr;
      }
      node->reference = std::move(reference);
    }
    return node;
  }

  // The node of `size` with its system and groups loaded; null when that fails.
  Node* Loaded(int size) {
    Node* node = Written(size);
    if (!node) return nullptr;
    if (!node->system) {
      const std::wstring name = NodeName(size);
      auto system = std::make_unique<ScSystem>(1, 1, 1, 1, name.c_str(), folder.c_str());
      auto root = std::make_unique<MyResRoot>();
      if (system->Load(1, 1, 1, 0, name.c_str(), folder.c_str()) != SC_OK ||
          root->LoadResourceGroups(system.get(), nullptr) != 1) {
        return nullptr;
      }
      node->system = std::move(system);
      node->root = std::move(root);
    }
    return node;
  }
};

std::shared_ptr<Stores> NewStores(const std::wstring& folder, const wchar_t* prefix,
                                  std::function<GroupStoreShape(int)> shape) {
  auto stores = std::make_shared<Stores>();
  stores->folder = folder;
  stores->prefix = prefix;
  stores->shape = std::move(shape);
  return stores;
}

BenchCase LoadCase(const char* name, const char* what, const std::vector<int>& sizes,
                   GrowthGoal growth, std::shared_ptr<Stores> stores, int repetitions) {
  BenchCase bench{name, what,
                  "the .grp read whole, parsed by nlohmann::json, and the same groups built "
                  "straight from the parsed text, days bit-scanned from the digits",
                  "groups", sizes, 2.0, {growth}, repetitions, [](int) { return 1; }, nullptr};
  bench.run = [stores](int size, int repetition, Stopwatch& project, Stopwatch& anchor) {
    // Each half is checked against groups built once beforehand, and its own groups are gone
    // before the other half runs.
    Stores::Node* node = stores->Referenced(size);
    if (!node) return false;
    const std::wstring name = stores->NodeName(size);
    MyResRoot& reference = *node->reference;
    return InTurn(
        repetition,
        [&] {
          MyResRoot lean;
          anchor.Start();
          const bool parsed = LeanLoadGroups(stores->GrpPath(size), CString(name.c_str()), lean);
          anchor.Stop();
          return parsed && SameGroups(lean, reference);
        },
        [&] {
          MyResRoot built;
          project.Start();
          ScSystem system(0, 0, 1, 1, name.c_str(), stores->folder.c_str());
          const ScStatus status = system.Load(0, 0, 1, 0, name.c_str(), stores->folder.c_str());
          const int finished = built.LoadResourceGroups(&system, nullptr);
          project.Stop();
          return status == SC_OK && finished == 1 && built.GetNumResGroups() == size &&
                 SameGroups(built, reference);
        });
  };
  return bench;
}

// The file as committing `group` unchanged must leave it: that group moved to the end, the
// whole document dumped as the store writes it. Empty when `before` does not parse.
std::string MovedToEnd(const std::string& before, const std::wstring& group) {
  Json doc = Json::parse(before, nullptr, false);
  if (doc.is_discarded()) return std::string();
  const std::string name(group.begin(), group.end());  // generated names are ASCII
  Json& groups = doc["groups"];
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i]["name"] != name) continue;
    Json moved = groups[i];
    groups.erase(i);
    groups.push_back(std::move(moved));
    break;
  }
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// One group saved among the others, the k-th repetition saving group k: the anchor rewrites
// durably the bytes that the commit must leave, computed beforehand.
bool SaveOne(Stores& stores, int size, int group, int repetition, Stopwatch& project,
             Stopwatch& anchor) {
  Stores::Node* node = stores.Loaded(size);
  if (!node) return false;
  MyResGroup* saved = node->root->GetResGroup(group % size);
  std::string before;
  if (!saved || !ReadFileBytes(stores.GrpPath(size), before)) return false;
  const std::string expected = MovedToEnd(before, static_cast<const wchar_t*>(saved->m_name));
  return !expected.empty() &&
         InTurn(
             repetition,
             [&] {
               anchor.Start();
               const bool rewritten = RewriteDurably(stores.AnchorPath(size), expected);
               anchor.Stop();
               return rewritten;
             },
             [&] {
               project.Start();
               saved->WriteOut(node->system.get(), 0);
               project.Stop();
               std::string after;
               return node->system->GetLastCommitStatus() == SC_OK &&
                      ReadFileBytes(stores.GrpPath(size), after) && after == expected;
             });
}

BenchCase CommitOneCase(const std::vector<int>& sizes, std::shared_ptr<Stores> stores,
                        int repetitions) {
  BenchCase bench{"WriteOut one of N",
                  "MyResGroup::WriteOut (no notification) of one loaded weekly group among N, "
                  "through the system it was loaded with",
                  "the bytes the commit must leave, rewritten durably: under a lock file, "
                  "written to a temporary file, flushed and moved over through its handle",
                  "groups", sizes, 1.5, {}, repetitions, [](int) { return 1; }, nullptr};
  auto counter = std::make_shared<int>(0);
  bench.run = [stores, counter](int size, int repetition, Stopwatch& project,
                                Stopwatch& anchor) {
    return SaveOne(*stores, size, (*counter)++, repetition, project, anchor);
  };
  return bench;
}

BenchCase SaveAllCase(const std::vector<int>& sizes, std::shared_ptr<Stores> stores,
                      int repetitions) {
  BenchCase bench{"WriteOut all N",
                  "MyResGroup::WriteOut of every loaded weekly group in turn, which brings the "
                  "file back to its own bytes",
                  "as many durable rewrites of a file of the same bytes, each one right before "
                  "the save it stands for, so that both meet the machine alike",
                  "groups", sizes, 1.5, {}, repetitions, [](int) { return 1; }, nullptr};
  bench.run = [stores](int size, int, Stopwatch& project, Stopwatch& anchor) {
    Stores::Node* node = stores->Loaded(size);
    std::string before;
    if (!node || !ReadFileBytes(stores->GrpPath(size), before)) return false;
    const std::wstring anchorPath = stores->AnchorPath(size);
    MyResRoot& root = *node->root;
    bool rewritten = true;
    for (int g = 0; g < size; ++g) {
      anchor.Start();
      rewritten = RewriteDurably(anchorPath, before) && rewritten;
      anchor.Stop();
      project.Start();
      root.GetResGroup(g)->WriteOut(node->system.get(), 0);
      project.Stop();
    }
    std::string after;
    return rewritten && node->system->GetLastCommitStatus() == SC_OK &&
           ReadFileBytes(stores->GrpPath(size), after) && after == before;
  };
  return bench;
}

BenchCase SchedulesCase(const std::vector<int>& sizes, std::shared_ptr<Stores> stores,
                        int repetitions) {
  BenchCase bench{"WriteOut S schedules",
                  "MyResGroup::WriteOut of one group with S yearly schedules",
                  "the bytes the commit must leave, rewritten durably",
                  "schedules S", sizes, 2.0, {{4, 32, 1.1}}, repetitions, [](int) { return 1; },
                  nullptr};
  bench.run = [stores](int size, int repetition, Stopwatch& project, Stopwatch& anchor) {
    return SaveOne(*stores, size, 0, repetition, project, anchor);
  };
  return bench;
}

}  // namespace

void AddStoreCases(const BenchOptions& options, const std::wstring& folder,
                   std::vector<BenchCase>& cases) {
  const bool quick = options.quick;
  auto weekly = [](int groups) { return GroupStoreShape{groups, 0, 1, 0, kResources}; };
  auto yearly = [](int groups) { return GroupStoreShape{groups, 0, 0, 1, kResources}; };
  auto weeklyStores = NewStores(folder, L"ZQWEEK", weekly);
  cases.push_back(LoadCase(
      "load weekly groups",
      "ScSystem::Load of the groups of a node of N weekly groups, then "
      "MyResRoot::LoadResourceGroups",
      quick ? std::vector<int>{10, 100} : std::vector<int>{10, 100, 1000, 10000},
      {1000, 10000, 1.1}, weeklyStores, quick ? 1 : 7));
  cases.push_back(LoadCase(
      "load yearly groups",
      "ScSystem::Load of the groups of a node of N yearly groups, then "
      "MyResRoot::LoadResourceGroups",
      quick ? std::vector<int>{10} : std::vector<int>{10, 100, 1000}, {100, 1000, 1.1},
      NewStores(folder, L"ZQYEAR", yearly), quick ? 1 : 5));
  // A save of one group takes milliseconds, and its disk's flush varies from one to the next
  // by as much: these cases repeat for as long as the harness's time per size allows.
  const int manySaves = quick ? 1 : 61;
  cases.push_back(CommitOneCase(
      quick ? std::vector<int>{10, 100} : std::vector<int>{10, 100, 1000, 10000},
      NewStores(folder, L"ZQONE", weekly), manySaves));
  cases.push_back(SaveAllCase(quick ? std::vector<int>{10} : std::vector<int>{10, 100, 1000},
                              NewStores(folder, L"ZQALL", weekly), quick ? 1 : 3));
  cases.push_back(SchedulesCase(
      quick ? std::vector<int>{1, 4} : std::vector<int>{1, 2, 4, 8, 16, 32},
      NewStores(folder, L"ZQSCHED",
                [](int schedules) { return GroupStoreShape{1, 0, 0, schedules, kResources}; }),
      manySaves));
}
