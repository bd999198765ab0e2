// What a node's store holds of a resource group, read back through the system configuration
// as plain values that assertions can compare and print.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct StoredSet {
  std::wstring name;
  std::vector<std::wstring> resources;
  int schedules = 0;  // included schedules; the fields below describe the first
  std::wstring scheduleName;
  int viewType = -1;
  int dayMaps = -1;
  std::vector<std::string> runs;  // set slots, as SetRuns gives them
};

struct StoredGroup {
  bool found = false;
  std::wstring description;
  unsigned type = 0;
  std::vector<long long> attributes;
  std::vector<long long> events;
  // Key name and values of each property, in stored order.
  std::vector<std::pair<std::wstring, std::vector<std::wstring>>> properties;
  std::vector<StoredSet> sets;
};

// The group `name` of node `node` (null: the default node) as a fresh system loads it.
StoredGroup ReadStoredGroup(const wchar_t* node, const std::wstring& name);
// The names of the node's stored groups, in stored order.
std::vector<std::wstring> StoredGroupNames(const wchar_t* node);
