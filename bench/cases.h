// The benchmark's cases, grouped by the part of the library they time.
#pragma once

#include <string>
#include <vector>

#include "bench/harness.h"

// Quick runs time a few repetitions over smaller data, to show that every case works.
struct BenchOptions {
  bool quick;
};

// MyDay: a day built slot by slot, random AddTime/SubTime mixes; a yearly MySchedule filled
// slot by slot and copied.
void AddDayCases(const BenchOptions& options, std::vector<BenchCase>& cases);
// hashTable with text and numeric keys; NamedObject growth and Find through MyResList.
void AddTableCases(const BenchOptions& options, std::vector<BenchCase>& cases);
// Reading resource groups and resources from a generated node store, and writing a group.
// The cases share the store folder, which must outlive the run.
void AddStoreCases(const BenchOptions& options, const std::wstring& folder,
                   std::vector<BenchCase>& cases);
