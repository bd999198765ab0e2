// Two run-time keys compared key by key and value by value.
#include "backup/run_key_diff.h"

#include <map>
#include <string>

#include "backup/record_diff.h"
#include "backup/registry_value_text.h"
#include "iface/product_keys.h"

// The paths key's path below the product key, less the run-time key's and its backslash.
const wchar_t* const kKeptPathsKey =
    ZQ_PATHS_BELOW_PRODUCT + sizeof ZQ_RUN_BELOW_PRODUCT / sizeof(wchar_t);

namespace {

// Upper-cases in place by length, so the result is as long as the input and offsets taken from one
// fit the other. The empty check is there because there is no character to point at.
std::wstring Upper(std::wstring text) {
  if (!text.empty()) CharUpperBuffW(&text[0], static_cast<DWORD>(text.size()));
  return text;
}

bool IsAtOrBelow(const std::wstring& upperPath, const std::wstring& upperTop) {
  // An empty path is the top of the tree itself, so every key lies at or below it.
  if (upperTop.empty()) return true;
  if (upperPath == upperTop) return true;
  // The backslash test keeps siblings with a common beginning apart: with the top "A\B", "A\B\C"
  // has a backslash at index 3 and is below, while "A\BC" has "C" there and is not. The size test
  // comes first so that the index exists.
  return upperPath.size() > upperTop.size() && upperPath[upperTop.size()] == L'\\' &&
         upperPath.compare(0, upperTop.size(), upperTop) == 0;
}

// "A\B" gives "A", and "A" gives the empty path of the tree's top. The top gives itself, which
// callers walking upwards must allow for.
std::wstring Parent(const std::wstring& path) {
  const size_t cut = path.rfind(L'\\');
  return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut);
}

CString Text(const std::wstring& text) {
  return CString(text.c_str(), static_cast<int>(text.size()));
}

CString ValueName(const zq::TreeValue& value) {
  return value.name.empty() ? CString(L"(Default)") : Text(value.name);
}

// The keys of a tree by their upper-cased paths.
typedef std::map<std::wstring, const zq::TreeKey*> KeyIndex;

// The index points into `tree.keys`, so the tree must outlive it and its key list must stay
// unchanged. If two paths differ only in case, emplace keeps the first.
KeyIndex IndexKeys(const zq::RegistryTree& tree) {
  KeyIndex index;
  for (const zq::TreeKey& key : tree.keys) index.emplace(Upper(key.path), &key);
  return index;
}

// "3 values, 2 sub-keys" below and in the key `upperPath` of `index`.
CString Contents(const KeyIndex& index, const std::wstring& upperPath) {
  size_t values = 0, keys = 0;
  for (const auto& entry : index) {
    if (!IsAtOrBelow(entry.first, upperPath)) continue;
    values += entry.second->values.size();
    // The key's own values count, but the key is not its own sub-key: "A" with two values and
    // "A\B" with one give "3 values, 1 sub-key".
    if (entry.first != upperPath) ++keys;
  }
  CString text;
  text.Format(L"%u value%s, %u sub-key%s", static_cast<unsigned>(values), values == 1 ? L"" : L"s",
              static_cast<unsigned>(keys), keys == 1 ? L"" : L"s");
  return text;
}

void Add(CList<BackupDifference, BackupDifference&>& out, int kind, const wchar_t* type,
         const CString& name, const CString& field, const CString& before, const CString& after) {
  AppendDifference(out, kDiffRunKey, kind, type, name, field, before, after);
}

// `upperName` must already be upper-cased; only the stored names are converted here.
const zq::TreeValue* FindValue(const zq::TreeKey& key, const std::wstring& upperName) {
  for (const zq::TreeValue& value : key.values) {
    if (Upper(value.name) == upperName) return &value;
  }
  return nullptr;
}

bool SameValue(const zq::TreeValue& left, const zq::TreeValue& right) {
  return left.type == right.type && left.data == right.data;
}

// The values of one key both trees hold, each difference of kind `changed`; kDiffKept lists
// every difference as kept.
void CompareValues(const zq::TreeKey& before, const zq::TreeKey& after, int changed,
                   CList<BackupDifference, BackupDifference&>& out) {
  const CString name = Text(after.path);
  // This pass finds added and changed values; the one over `before` then needs to look only for
  // names that `after` lacks.
  for (const zq::TreeValue& value : after.values) {
    const zq::TreeValue* old = FindValue(before, Upper(value.name));
    const CString now = RegistryValueText(value.type, value.data);
    if (old == nullptr) {
      Add(out, changed == kDiffKept ? kDiffKept : kDiffAdded, L"value", name, ValueName(value), L"",
          now);
    } else if (!SameValue(*old, value)) {
      Add(out, changed, L"value", name, ValueName(value), RegistryValueText(old->type, old->data),
          now);
    }
  }
  for (const zq::TreeValue& value : before.values) {
    if (FindValue(after, Upper(value.name)) != nullptr) continue;
    Add(out, changed == kDiffKept ? kDiffKept : kDiffRemoved, L"value", name, ValueName(value),
        RegistryValueText(value.type, value.data), L"");
  }
}

}  // namespace

zq::RegistryTree SubTree(const zq::RegistryTree& tree, const std::wstring& path) {
  zq::RegistryTree part;
  part.top = tree.top + L"\\" + path;
  const std::wstring upperTop = Upper(path);
  for (const zq::TreeKey& key : tree.keys) {
    if (!IsAtOrBelow(Upper(key.path), upperTop)) continue;
    zq::TreeKey below = key;
    // The extra 1 skips the backslash: for the path "A\B", the key "A\B\C" becomes "C", from
    // offset 4. The key at `path` itself becomes the empty path, the new tree's top.
    below.path = key.path.size() > path.size() ? key.path.substr(path.size() + 1) : L"";
    part.keys.push_back(below);
  }
  return part;
}

void CompareRunKeys(const zq::RegistryTree& before, const zq::RegistryTree& after,
                    CList<BackupDifference, BackupDifference&>& out) {
  const KeyIndex old = IndexKeys(before);
  const KeyIndex now = IndexKeys(after);
  const std::wstring kept = Upper(kKeptPathsKey);
  std::map<std::wstring, bool> all;  // every path of either side, sorted, so parents come first
  for (const auto& entry : old) all[entry.first] = true;
  for (const auto& entry : now) all[entry.first] = true;

  for (const auto& entry : all) {
    const std::wstring& path = entry.first;
    if (IsAtOrBelow(path, kept)) continue;
    const auto was = old.find(path);
    const auto is = now.find(path);
    if (was != old.end() && is != now.end()) {
      CompareValues(*was->second, *is->second, kDiffChanged, out);
      continue;
    }
    // A key only one side has is told once, at its top.
    const bool added = is != now.end();
    const KeyIndex& side = added ? now : old;
    const KeyIndex& other = added ? old : now;
    const std::wstring parent = Parent(path);
    // A key whose parent is also missing on the other side is already covered by that parent's
    // entry: if "A" and "A\B" are both new, only "A" is told. The top is exempt because it is its
    // own parent and would otherwise never be reported.
    if (!path.empty() && side.count(parent) && !other.count(parent)) continue;
    if (added) {
      Add(out, kDiffAdded, L"key", Text(is->second->path), L"", L"", Contents(now, path));
    } else {
      Add(out, kDiffRemoved, L"key", Text(was->second->path), L"", Contents(old, path), L"");
    }
  }

  // Listed whether or not either side has the key; its values are compared only when both do.
  Add(out, kDiffKept, L"key", kKeptPathsKey, L"", L"this machine's installation paths",
      L"this machine's installation paths");
  const auto was = old.find(kept);
  const auto is = now.find(kept);
  if (was != old.end() && is != now.end()) {
    CompareValues(*was->second, *is->second, kDiffKept, out);
  }
}
