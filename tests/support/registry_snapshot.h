// RegistrySnapshot: everything below a registry key, read independently of the code under test,
// to compare whole trees value by value.
#pragma once

#include <windows.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

struct SnapshotValue {
  DWORD type = REG_NONE;
  std::vector<unsigned char> bytes;
  bool operator==(const SnapshotValue& other) const {
    return type == other.type && bytes == other.bytes;
  }
};

// Key path below the snapshot's top ("" for the top, upper-cased) -> value name (upper-cased)
// -> value. Upper-casing makes trees that differ only in the registry's case-blind names equal.
typedef std::map<std::wstring, std::map<std::wstring, SnapshotValue>> RegistrySnapshot;

// Reads `path` below HKEY_LOCAL_MACHINE with its whole tree; empty when the key is missing.
RegistrySnapshot TakeRegistrySnapshot(const std::wstring& path);

// A readable listing of `snapshot`, for assertion messages.
std::string DescribeSnapshot(const RegistrySnapshot& snapshot);
