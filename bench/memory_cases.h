// What a loaded group costs in memory: committed private bytes per group of a store of daily,
// weekly or yearly groups, each measured in a process of its own, against the goals.
#pragma once

#include <string>

#include "bench/harness.h"

// The child's side: loads the node `node` of `folder` (ScSystem::Load, then
// MyResRoot::LoadResourceGroups) and prints "groups G store S model M free F": how many groups
// loaded and the bytes committed by the store's load and by the model's, and the free address
// space before the load. Returns 0, or 1 when the load failed.
int MeasureLoadMemory(const std::wstring& folder, const std::wstring& node);

// Prints the memory table (stores written into `folder`, each measured by running this program
// again with --measure-memory) and counts its goals into `tally`.
void RunMemoryCases(bool quick, const std::wstring& folder, GoalTally& tally);
