// Cases timing look-ups: the hash table under either kind of key, and the containers' Find by
// name ignoring case.
#include <algorithm>
#include <cwchar>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/cases.h"
#include "framework/cstring.h"
#include "iface/plugin_support.h"
#include "resources/my_res_list.h"
#include "resources/my_resource.h"
#include "schedules/my_res_group.h"
#include "tree/my_res_root.h"

namespace {

// A marker value for entry i, never dereferenced.
void* Marker(int i) { return reinterpret_cast<void*>(static_cast<intptr_t>(i + 1)); }

// `count` indexes below `keys` in a fixed scattered order, so that look-ups do not follow the
// order in which the entries were filed.
std::vector<int> LookupOrder(int keys, int count) {
  std::vector<int> order(count);
  unsigned state = 12345;
  for (int& index : order) {
    state = state * 1103515245u + 12345u;
    index = static_cast<int>((state >> 8) % static_cast<unsigned>(keys));
  }
  return order;
}

// Day keys as schedules file them, (a << 16) | b, then plain counting numbers.
unsigned long NumericKey(int i) {
  return i < 372 ? (static_cast<unsigned long>(i % 31 + 1) << 16) | (i / 31 + 1)
                 : static_cast<unsigned long>(i) << 4;
}

std::wstring TextKey(int i) { return L"Resource key " + std::to_wstring(i); }

int FileKey(hashTable& table, void* value, const std::wstring& key) {
  return table.Add(value, key.c_str());
}
int FileKey(hashTable& table, void* value, unsigned long key) { return table.Add(value, key); }

const std::vector<int> kTableSizes = {31, 1000, 100000};

// A Find case over `Key`s: `make` gives key i, `find` looks one up in the library's table.
template <class Key, class Make, class Find>
BenchCase FindCase(const char* name, const char* what, const char* anchor,
                   const BenchOptions& options, Make make, Find find) {
  const int lookups = options.quick ? 1000 : 100000;
  BenchCase bench{name, what, anchor, "entries",
                  options.quick ? std::vector<int>{31, 1000} : kTableSizes,
                  2.0, {}, options.quick ? 1 : 11,
                  [lookups](int) { return lookups; }, nullptr};
  bench.run = [lookups, make, find](int entries, int repetition, Stopwatch& project,
                                    Stopwatch& anchorWatch) {
    std::vector<Key> keys;
    for (int i = 0; i < entries; ++i) keys.push_back(make(i));
    hashTable table;  // default size, grown by the table itself
    std::unordered_map<Key, void*> map;
    for (int i = 0; i < entries; ++i) {
      FileKey(table, Marker(i), keys[i]);
      map.emplace(keys[i], Marker(i));
    }
    const std::vector<int> order = LookupOrder(entries, lookups);
    return InTurn(
        repetition,
        [&] {
          int right = 0;
          anchorWatch.Start();
          for (int i : order) {
            auto it = map.find(keys[i]);
            if (it != map.end() && it->second == Marker(i)) ++right;
          }
          anchorWatch.Stop();
          return right == lookups;
        },
        [&] {
          int right = 0;
          project.Start();
          for (int i : order) {
            void* value = nullptr;
            if (find(table, keys[i], value) && value == Marker(i)) ++right;
          }
          project.Stop();
          return right == lookups;
        });
  };
  return bench;
}

// Equal ignoring case as _wcsicmp judges it: ASCII letters folded here, and the C runtime asked
// whenever a unit outside ASCII differs.
bool SameNoCase(const wchar_t* left, const wchar_t* right) {
  for (;; ++left, ++right) {
    wchar_t a = *left, b = *right;
    if (a == b) {
      if (a == 0) return true;
      continue;
    }
    if (a >= 0x80 || b >= 0x80) return _wcsicmp(left, right) == 0;
    if (a >= L'A' && a <= L'Z') a += L'a' - L'A';
    if (b >= L'A' && b <= L'Z') b += L'a' - L'A';
    if (a != b) return false;
  }
}

const wchar_t* LeanFind(const std::vector<const wchar_t*>& names, const wchar_t* wanted,
                        size_t& index) {
  for (index = 0; index < names.size(); ++index) {
    if (SameNoCase(names[index], wanted)) return names[index];
  }
  return nullptr;
}

// `finds` labels in another case, spread evenly over `objects` names "<prefix>0", "<prefix>1"...
std::vector<CString> Wanted(const wchar_t* prefix, int objects, int finds) {
  std::vector<CString> wanted;
  for (int i = 0; i < finds; ++i) {
    std::wstring label = prefix + std::to_wstring(i * (objects / finds));
    for (wchar_t& c : label) c = static_cast<wchar_t>(towupper(c));
    wanted.push_back(CString(label.c_str()));
  }
  return wanted;
}

// A Find-by-name case over a container of `Held` objects named "<prefix>0", "<prefix>1" ...:
// `add` and `find` are the container's own Add and Find.
template <class Container, class Held, class Add, class Find>
BenchCase FindByNameCase(const char* name, const char* what, const wchar_t* prefix,
                         const std::vector<int>& sizes, const BenchOptions& options, Add add,
                         Find find) {
  const int most = options.quick ? 20 : 200;  // finds, at most one per name
  BenchCase bench{name, what,
                  "a walk over the same names with an ASCII-folding compare that asks the C "
                  "runtime's _wcsicmp for other text",
                  "objects", sizes, 2.0, {}, options.quick ? 1 : 11,
                  [most](int objects) { return std::min(most, objects); }, nullptr};
  bench.run = [most, prefix, add, find](int objects, int repetition, Stopwatch& project,
                                   Stopwatch& anchor) {
    const int finds = std::min(most, objects);
    const int spacing = objects / finds;
    Container container;
    std::vector<const wchar_t*> names;
    std::vector<Held*> held;
    for (int i = 0; i < objects; ++i) {
      auto* object = new Held;
      object->SetName(CString((prefix + std::to_wstring(i)).c_str()));
      add(container, object);
      names.push_back(object->m_name);
      held.push_back(object);
    }
    std::vector<CString> wanted = Wanted(prefix, objects, finds);
    return InTurn(
        repetition,
        [&] {
          int right = 0;
          anchor.Start();
          for (int i = 0; i < finds; ++i) {
            size_t index = 0;
            if (LeanFind(names, wanted[i], index) && index == static_cast<size_t>(i * spacing)) {
              ++right;
            }
          }
          anchor.Stop();
          return right == finds;
        },
        [&] {
          int right = 0;
          project.Start();
          for (int i = 0; i < finds; ++i) {
            if (find(container, &wanted[i]) == held[i * spacing]) ++right;
          }
          project.Stop();
          return right == finds;
        });
  };
  return bench;
}

}  // namespace

void AddTableCases(const BenchOptions& options, std::vector<BenchCase>& cases) {
  cases.push_back(FindCase<std::wstring>(
      "hashTable Find text", "one hashTable::Find of a held text key, in scattered order",
      "std::unordered_map<std::wstring, void*> holding the same keys", options, TextKey,
      [](const hashTable& table, const std::wstring& key, void*& value) {
        return table.Find(key.c_str(), value);
      }));
  cases.push_back(FindCase<unsigned long>(
      "hashTable Find number",
      "one hashTable::Find of a held numeric key (day keys first), in scattered order",
      "std::unordered_map<unsigned long, void*> holding the same keys", options, NumericKey,
      [](const hashTable& table, unsigned long key, void*& value) {
        return table.Find(key, value);
      }));
  cases.push_back(FindByNameCase<MyResList, MyResource>(
      "FindResourceW",
      "one MyResList::FindResourceW by label in another case, the targets spread evenly",
      L"Resource ", options.quick ? std::vector<int>{100, 1000} : std::vector<int>{100, 10000},
      options, [](MyResList& list, MyResource* resource) { list.AddResource(resource); },
      [](MyResList& list, CString* label) { return list.FindResourceW(label); }));
  cases.push_back(FindByNameCase<MyResRoot, MyResGroup>(
      "FindResGroup", "one MyResRoot::FindResGroup by name in another case, as GetUniqueName asks",
      L"Night Shift ", {options.quick ? 100 : 1000}, options,
      [](MyResRoot& root, MyResGroup* group) { root.AddResGroup(group); },
      [](MyResRoot& root, CString* name) { return root.FindResGroup(name); }));
}
