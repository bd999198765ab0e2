// A registry key's whole sub-tree held in memory: what ConfigUtils reads from the registry or
// from a registry-tree file, for callers that look at a saved tree without restoring it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace zq {

// One value: its name (empty for the default value), type and exact bytes.
struct TreeValue {
  std::wstring name;
  DWORD type = REG_NONE;
  std::vector<unsigned char> data;
};

// One key of the tree: its path below the saved top key ("" for the top itself, "A\B" below
// it) and its values in order.
struct TreeKey {
  std::wstring path;
  std::vector<TreeValue> values;
};

// A saved tree: the key it was read from (below HKEY_LOCAL_MACHINE), and its keys depth first,
// the top key first.
struct RegistryTree {
  std::wstring top;
  std::vector<TreeKey> keys;
};

}  // namespace zq
