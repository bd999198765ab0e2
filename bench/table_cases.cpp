// Cases timing look-ups: the hash table under either kind of key, and the containers' Find by
// name ignoring case.
#include <cwchar>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/cases.h"
#include "framework/cstring.h"
#include "iface/plugin_support.h"
#include "resources/my_resource.h"
#include "schedules/my_res_group.h"
#include "tree/my_res_list.h"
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
  bench.run = [lookups, make, find](int entries, Stopwatch& project, Stopwatch& anchorWatch) {
    std::vector<Key> keys;
    for (int i = 0; i < entries; ++i) keys.push_back(make(i));
    hashTable table;  // default size, grown by the table itself
    std::unordered_map<Key, void*> map;
    for (int i = 0; i < entries; ++i) {
      FileKey(table, Marker(i), keys[i]);
      map.emplace(keys[i], Marker(i));
    }
    const std::vector<int> order = LookupOrder(entries, lookups);
    int leanRight = 0, right = 0;
    anchorWatch.Start();
    for (int i : order) {
      auto it = map.find(keys[i]);
      if (it != map.end() && it->second == Marker(i)) ++leanRight;
    }
    anchorWatch.Stop();
    project.Start();
    for (int i : order) {
      void* value = nullptr;
      if (find(table, keys[i], value) && value == Marker(i)) ++right;
    }
    project.Stop();
    return right == lookups && leanRight == lookups;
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

BenchCase FindResourceCase(const BenchOptions& options) {
  const int finds = options.quick ? 20 : 200;
  BenchCase bench{"FindResourceW",
                  "one MyResList::FindResourceW by label in another case, the targets spread "
                  "evenly over the list",
                  "a walk over the same labels with an ASCII-folding compare that asks the C "
                  "runtime's _wcsicmp for other text",
                  "resources",
                  options.quick ? std::vector<int>{100, 1000} : std::vector<int>{100, 10000},
                  2.0, {}, options.quick ? 1 : 11,
                  [finds](int) { return finds; }, nullptr};
  bench.run = [finds](int objects, Stopwatch& project, Stopwatch& anchor) {
    MyResList list;
    std::vector<const wchar_t*> names;
    for (int i = 0; i < objects; ++i) {
      auto* resource = new MyResource;
      resource->SetName(CString((L"Resource " + std::to_wstring(i)).c_str()));
      list.AddResource(resource);
      names.push_back(resource->m_name);
    }
    const std::vector<CString> wanted = Wanted(L"Resource ", objects, finds);
    int right = 0, leanRight = 0;
    anchor.Start();
    for (int i = 0; i < finds; ++i) {
      size_t index = 0;
      if (LeanFind(names, wanted[i], index) && index == static_cast<size_t>(i * (objects / finds))) {
        ++leanRight;
      }
    }
    anchor.Stop();
    project.Start();
    for (int i = 0; i < finds; ++i) {
      CString label = wanted[i];
      if (list.FindResourceW(&label) == list.GetResource(i * (objects / finds))) ++right;
    }
    project.Stop();
    return right == finds && leanRight == finds;
  };
  return bench;
}

BenchCase FindGroupCase(const BenchOptions& options) {
  const int finds = options.quick ? 20 : 200;
  BenchCase bench{"FindResGroup",
                  "one MyResRoot::FindResGroup by name in another case, as GetUniqueName asks",
                  "a walk over the same names with an ASCII-folding compare that asks the C "
                  "runtime's _wcsicmp for other text",
                  "groups",
                  {options.quick ? 100 : 1000},
                  2.0, {}, options.quick ? 1 : 11,
                  [finds](int) { return finds; }, nullptr};
  bench.run = [finds](int objects, Stopwatch& project, Stopwatch& anchor) {
    MyResRoot root;
    std::vector<const wchar_t*> names;
    for (int i = 0; i < objects; ++i) {
      auto* group = new MyResGroup;
      group->SetName(CString((L"Night Shift " + std::to_wstring(i)).c_str()));
      root.AddResGroup(group);
      names.push_back(group->m_name);
    }
    const std::vector<CString> wanted = Wanted(L"Night Shift ", objects, finds);
    int right = 0, leanRight = 0;
    anchor.Start();
    for (int i = 0; i < finds; ++i) {
      size_t index = 0;
      if (LeanFind(names, wanted[i], index) && index == static_cast<size_t>(i * (objects / finds))) {
        ++leanRight;
      }
    }
    anchor.Stop();
    project.Start();
    for (int i = 0; i < finds; ++i) {
      CString name = wanted[i];
      if (root.FindResGroup(&name) == root.GetResGroup(i * (objects / finds))) ++right;
    }
    project.Stop();
    return right == finds && leanRight == finds;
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
  cases.push_back(FindResourceCase(options));
  cases.push_back(FindGroupCase(options));
}
