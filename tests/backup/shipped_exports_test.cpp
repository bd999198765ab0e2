// The shipped ZENQUIL.dll exports no test seam: its export table, read from the file, names the
// library's operations and no fault seam, while the test executable exports the probe that the
// restore's seam asks.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backup/restore_faults.h"
#include "tests/support/pe_header.h"

namespace {

// The path of the file that `module` was loaded from.
std::wstring ModuleFile(HMODULE module) {
  wchar_t path[MAX_PATH] = L"";
  GetModuleFileNameW(module, path, MAX_PATH);
  return path;
}

bool Contains(const std::vector<std::string>& names, const char* part) {
  for (const std::string& name : names) {
    if (name.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST(ShippedExports, TheLibraryExportsNoFaultSeamAndTheTestsReachItThroughTheirProbe) {
  const HMODULE library = GetModuleHandleW(L"ZENQUIL.dll");
  ASSERT_NE(nullptr, library);
  std::vector<std::string> names;
  ASSERT_TRUE(ImageExportNames(ModuleFile(library), names));
  // The table is the library's: its operations are there.
  EXPECT_TRUE(Contains(names, "DoRestore")) << testing::PrintToString(names);
  EXPECT_TRUE(Contains(names, "DoBackup"));
  EXPECT_TRUE(Contains(names, "install"));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(std::string::npos, name.find("Fault")) << "a fault seam is exported";
    EXPECT_EQ(std::string::npos, name.find(kRestoreFaultProbeName));
  }

  std::vector<std::string> probes;
  ASSERT_TRUE(ImageExportNames(ModuleFile(nullptr), probes));
  EXPECT_EQ(std::vector<std::string>{kRestoreFaultProbeName}, probes)
      << "the test executable exports the probe, and only it";
}

}  // namespace
