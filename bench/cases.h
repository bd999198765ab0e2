// The benchmark's cases, grouped by the part of the library they time.
#pragma once

#include <string>
#include <vector>

#include "bench/harness.h"

// Quick runs time one repetition over small data, to show that every case works.
struct BenchOptions {
  bool quick;
};

// MyDay ranges added and taken out; views decoded into days and days encoded into views.
void AddDayCases(const BenchOptions& options, std::vector<BenchCase>& cases);
// hashTable look-ups under either kind of key; the containers' Find by name.
void AddTableCases(const BenchOptions& options, std::vector<BenchCase>& cases);
// Loading the groups of generated node stores, and saving groups into them. The stores are
// written into `folder`, which must outlive the run.
void AddStoreCases(const BenchOptions& options, const std::wstring& folder,
                   std::vector<BenchCase>& cases);
// The schedule grid on the screen: a group selected and its grid painted, a drag's step
// painted; each against one frame.
void AddGridCases(const BenchOptions& options, std::vector<BenchCase>& cases);
// The editor's window loading a node of many groups, against the library's own load of it.
void AddWindowCases(const BenchOptions& options, std::vector<BenchCase>& cases);
