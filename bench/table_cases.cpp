// Cases timing the hash table and the sub-object list every model container grows.
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "bench/cases.h"
#include "framework/cstring.h"
#include "iface/plugin_support.h"
#include "resources/my_resource.h"
#include "tree/my_res_list.h"

namespace {

std::vector<std::wstring> TextKeys(int count) {
  std::vector<std::wstring> keys;
  for (int i = 0; i < count; ++i) keys.push_back(L"Resource key " + std::to_wstring(i));
  return keys;
}

// A marker value for entry i, never dereferenced.
void* Marker(int i) { return reinterpret_cast<void*>(static_cast<intptr_t>(i + 1)); }

BenchCase TextAddCase(int keys, int repetitions) {
  return {"hashTable Add text", "one Add under a new text key into a table of default size",
          keys, repetitions, [keys](Stopwatch& watch) {
            const std::vector<std::wstring> names = TextKeys(keys);
            hashTable table;
            int added = 0;
            watch.Start();
            for (int i = 0; i < keys; ++i) added += table.Add(Marker(i), names[i].c_str());
            watch.Stop();
            return added == keys;
          }};
}

BenchCase TextFindCase(int keys, int repetitions) {
  return {"hashTable Find text",
          "one Find of a text key held in a default-size table of all the keys", keys,
          repetitions, [keys](Stopwatch& watch) {
            const std::vector<std::wstring> names = TextKeys(keys);
            hashTable table;
            for (int i = 0; i < keys; ++i) table.Add(Marker(i), names[i].c_str());
            int right = 0;
            watch.Start();
            for (int i = 0; i < keys; ++i) {
              void* value = nullptr;
              if (table.Find(names[i].c_str(), value) && value == Marker(i)) ++right;
            }
            watch.Stop();
            return right == keys;
          }};
}

// Day keys as schedules file them, (a << 16) | b, then plain counting numbers.
unsigned long NumericKey(int i) {
  return i < 372 ? (static_cast<unsigned long>(i % 31 + 1) << 16) | (i / 31 + 1)
                 : static_cast<unsigned long>(i) << 4;
}

BenchCase NumericAddCase(int keys, int repetitions) {
  return {"hashTable Add number",
          "one Add under a new numeric key (day keys first) into a table of default size", keys,
          repetitions, [keys](Stopwatch& watch) {
            hashTable table;
            int added = 0;
            watch.Start();
            for (int i = 0; i < keys; ++i) added += table.Add(Marker(i), NumericKey(i));
            watch.Stop();
            return added == keys;
          }};
}

BenchCase NumericFindCase(int keys, int repetitions) {
  return {"hashTable Find number",
          "one Find of a numeric key held in a default-size table of all the keys", keys,
          repetitions, [keys](Stopwatch& watch) {
            hashTable table;
            for (int i = 0; i < keys; ++i) table.Add(Marker(i), NumericKey(i));
            int right = 0;
            watch.Start();
            for (int i = 0; i < keys; ++i) {
              void* value = nullptr;
              if (table.Find(NumericKey(i), value) && value == Marker(i)) ++right;
            }
            watch.Stop();
            return right == keys;
          }};
}

// `count` resources labelled "Resource 0", "Resource 1" ..., not yet in any list.
std::vector<MyResource*> NewResources(int count) {
  std::vector<MyResource*> made;
  for (int i = 0; i < count; ++i) {
    auto* resource = new MyResource;
    resource->SetName(CString((L"Resource " + std::to_wstring(i)).c_str()));
    made.push_back(resource);
  }
  return made;
}

BenchCase GrowthCase(int objects, int repetitions) {
  return {"NamedObject growth",
          "one MyResList::AddResource appending to a list that grows to all the resources",
          objects, repetitions, [objects](Stopwatch& watch) {
            const std::vector<MyResource*> made = NewResources(objects);
            MyResList list;  // destroys the resources
            int added = 0;
            watch.Start();
            for (MyResource* resource : made) added += list.AddResource(resource);
            watch.Stop();
            return added == objects && list.GetNumResources() == objects;
          }};
}

BenchCase FindCase(int objects, int finds, int repetitions) {
  return {"NamedObject Find",
          "one MyResList::FindResourceW by label (other case) spread over all the resources",
          finds, repetitions, [objects, finds](Stopwatch& watch) {
            MyResList list;
            for (MyResource* resource : NewResources(objects)) list.AddResource(resource);
            std::vector<CString> labels;
            for (int i = 0; i < finds; ++i) {
              labels.push_back(
                  CString((L"RESOURCE " + std::to_wstring(i * (objects / finds))).c_str()));
            }
            int right = 0;
            watch.Start();
            for (int i = 0; i < finds; ++i) {
              if (list.FindResourceW(&labels[i]) == list.GetResource(i * (objects / finds))) {
                ++right;
              }
            }
            watch.Stop();
            return right == finds;
          }};
}

}  // namespace

void AddTableCases(const BenchOptions& options, std::vector<BenchCase>& cases) {
  const int keys = options.quick ? 1000 : 10000;
  const int reps = options.quick ? 2 : 11;
  cases.push_back(TextAddCase(keys, reps));
  cases.push_back(TextFindCase(keys, reps));
  cases.push_back(NumericAddCase(keys, reps));
  cases.push_back(NumericFindCase(keys, reps));
  cases.push_back(GrowthCase(keys, reps));
  cases.push_back(FindCase(keys, options.quick ? 100 : 1000, reps));
}
