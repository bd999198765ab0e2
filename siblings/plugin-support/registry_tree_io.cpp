// Reading a registry key's whole sub-tree into memory and writing such a tree back.
#include "siblings/plugin-support/registry_tree_io.h"

#include "common/win32_owners.h"

namespace zq {

namespace {

// How often a value that grew while it was being read is tried again.
constexpr int kGrowthRetries = 8;

// One pair of buffers, sized from the key's longest name and largest data, serves each value in
// turn. The index moves on only after a value has been stored, so one that outgrew the buffers is
// asked for again at the same index.
LONG ReadValues(HKEY key, std::vector<TreeValue>& values) {
  DWORD maxNameLength = 0;
  DWORD maxDataSize = 0;
  LONG rc = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             &maxNameLength, &maxDataSize, nullptr, nullptr);
  if (rc != ERROR_SUCCESS) return rc;
  // The reported name length leaves out the terminator, hence the extra character. The extra data
  // byte keeps that buffer from being empty when the key holds no data.
  std::vector<wchar_t> name(maxNameLength + 1);
  std::vector<unsigned char> data(maxDataSize + 1);
  int retries = 0;
  for (DWORD index = 0;;) {
    // Both sizes are in-out: the call replaces the capacity with the length it found, so they must
    // be set again on each pass.
    DWORD nameLength = static_cast<DWORD>(name.size());
    DWORD dataSize = static_cast<DWORD>(data.size());
    DWORD type = REG_NONE;
    rc = RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type, data.data(),
                       &dataSize);
    if (rc == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
    if (rc == ERROR_MORE_DATA) {
      // The value changed since the sizes were asked for: make room and read it again.
      if (++retries > kGrowthRetries) return rc;
      // Room for the longest value name the registry allows, 16383 characters, and its terminator.
      name.resize(16384);
      // Doubling wins unless the value needs more: from 101 bytes, a value of 150 gives 202, and
      // one of 500 gives 501.
      data.resize(data.size() * 2 > dataSize ? data.size() * 2 : dataSize + 1);
      continue;
    }
    if (rc != ERROR_SUCCESS) return rc;
    TreeValue value;
    value.name.assign(name.data(), nameLength);
    value.type = type;
    value.data.assign(data.begin(), data.begin() + dataSize);
    values.push_back(std::move(value));
    ++index;
    // The retry limit counts for one value, not for the whole key.
    retries = 0;
  }
}

// A key name has at most 255 characters, so the fixed buffer holds it with its terminator and no
// growth loop is needed.
LONG ReadSubKeyNames(HKEY key, std::vector<std::wstring>& names) {
  wchar_t name[256];
  for (DWORD index = 0;; ++index) {
    DWORD length = sizeof name / sizeof name[0];
    LONG rc = RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
    if (rc != ERROR_SUCCESS) return rc;
    names.emplace_back(name, length);
  }
}

// Appends `key` (at `path` below the top), its values, then each sub-key's tree in turn.
LONG ReadKey(HKEY key, const std::wstring& path, RegistryTree& tree) {
  TreeKey entry;
  entry.path = path;
  LONG rc = ReadValues(key, entry.values);
  if (rc != ERROR_SUCCESS) return rc;
  // The key goes in before its sub-keys, so a parent precedes its descendants in `tree.keys` and
  // the top comes first, with an empty path.
  tree.keys.push_back(std::move(entry));
  std::vector<std::wstring> names;
  rc = ReadSubKeyNames(key, names);
  if (rc != ERROR_SUCCESS) return rc;
  for (const std::wstring& name : names) {
    UniqueHkey sub;
    rc = RegOpenKeyExW(key, name.c_str(), 0, KEY_READ, sub.put());
    if (rc != ERROR_SUCCESS) return rc;
    // Below the top the path is the bare name, "A"; one level deeper it becomes "A\B", with no
    // leading separator.
    rc = ReadKey(sub.get(), path.empty() ? name : path + L"\\" + name, tree);
    if (rc != ERROR_SUCCESS) return rc;
  }
  return ERROR_SUCCESS;
}

}  // namespace

LONG ReadRegistryTree(const std::wstring& top, RegistryTree& tree) {
  UniqueHkey key;
  LONG rc = RegOpenKeyExW(HKEY_LOCAL_MACHINE, top.c_str(), 0, KEY_READ, key.put());
  if (rc != ERROR_SUCCESS) return rc;
  tree.top = top;
  // ReadKey only appends, so keys from an earlier read must go first.
  tree.keys.clear();
  return ReadKey(key.get(), L"", tree);
}

LONG WriteRegistryTree(const std::wstring& target, const RegistryTree& tree) {
  for (const TreeKey& entry : tree.keys) {
    std::wstring path = entry.path.empty() ? target : target + L"\\" + entry.path;
    UniqueHkey key;
    // Opens the key if it exists, as the target does for the top entry, and creates it otherwise.
    // Setting values is the only right needed, because sub-keys are created by their full path and
    // not through this handle.
    LONG rc = RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr,
                              REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, key.put(), nullptr);
    if (rc != ERROR_SUCCESS) return rc;
    for (const TreeValue& value : entry.values) {
      rc = RegSetValueExW(key.get(), value.name.c_str(), 0, value.type,
                          value.data.empty() ? nullptr : value.data.data(),
                          static_cast<DWORD>(value.data.size()));
      if (rc != ERROR_SUCCESS) return rc;
    }
  }
  return ERROR_SUCCESS;
}

}  // namespace zq
