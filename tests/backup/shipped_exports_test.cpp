// The shipped ZENQUIL.dll exports no test seam: its export table, read from the file, names the
// library's operations and no fault seam, while the test executable exports the probe that the
// restore's seam asks.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "backup/restore_faults.h"
#include "tests/backup/backup_fixture.h"

namespace {

// The path of the file that `module` was loaded from.
std::wstring ModuleFile(HMODULE module) {
  wchar_t path[MAX_PATH] = L"";
  GetModuleFileNameW(module, path, MAX_PATH);
  return path;
}

// The names of the export directory of the PE file `bytes`, found through its section table as
// a loader would; false when the file is no PE image with a readable export directory.
bool ExportNames(const std::string& bytes, std::vector<std::string>& names) {
  auto at = [&](size_t offset, size_t size) -> const char* {
    return offset <= bytes.size() && size <= bytes.size() - offset ? bytes.data() + offset
                                                                   : nullptr;
  };
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(at(0, sizeof(IMAGE_DOS_HEADER)));
  if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE) return false;
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(
      at(static_cast<size_t>(dos->e_lfanew), sizeof(IMAGE_NT_HEADERS32)));
  if (!nt || nt->Signature != IMAGE_NT_SIGNATURE ||
      nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
    return false;
  }
  const IMAGE_DATA_DIRECTORY& directory =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  if (directory.VirtualAddress == 0) return true;  // no exports at all
  const size_t sectionsAt = static_cast<size_t>(dos->e_lfanew) +
                            offsetof(IMAGE_NT_HEADERS32, OptionalHeader) +
                            nt->FileHeader.SizeOfOptionalHeader;
  const auto* sections = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
      at(sectionsAt, nt->FileHeader.NumberOfSections * sizeof(IMAGE_SECTION_HEADER)));
  if (!sections) return false;
  // The file offset of a relative virtual address, or 0 when no section holds it.
  auto fileOffset = [&](DWORD rva) -> size_t {
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
      const IMAGE_SECTION_HEADER& section = sections[i];
      if (rva >= section.VirtualAddress && rva < section.VirtualAddress + section.SizeOfRawData) {
        return rva - section.VirtualAddress + section.PointerToRawData;
      }
    }
    return 0;
  };
  const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(
      at(fileOffset(directory.VirtualAddress), sizeof(IMAGE_EXPORT_DIRECTORY)));
  if (!exports) return false;
  const auto* nameRvas = reinterpret_cast<const DWORD*>(
      at(fileOffset(exports->AddressOfNames), exports->NumberOfNames * sizeof(DWORD)));
  if (!nameRvas && exports->NumberOfNames != 0) return false;
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
    const size_t offset = fileOffset(nameRvas[i]);
    const char* name = at(offset, 1);
    if (offset == 0 || !name) return false;
    names.emplace_back(name, strnlen(name, bytes.size() - offset));
  }
  return true;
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
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(ModuleFile(library), bytes));
  std::vector<std::string> names;
  ASSERT_TRUE(ExportNames(bytes, names));
  // The table is the library's: its operations are there.
  EXPECT_TRUE(Contains(names, "DoRestore")) << testing::PrintToString(names);
  EXPECT_TRUE(Contains(names, "DoBackup"));
  EXPECT_TRUE(Contains(names, "install"));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(std::string::npos, name.find("Fault")) << "a fault seam is exported";
    EXPECT_EQ(std::string::npos, name.find(kRestoreFaultProbeName));
  }

  std::string own;
  ASSERT_TRUE(ReadFileBytes(ModuleFile(nullptr), own));
  std::vector<std::string> probes;
  ASSERT_TRUE(ExportNames(own, probes));
  EXPECT_EQ(std::vector<std::string>{kRestoreFaultProbeName}, probes)
      << "the test executable exports the probe, and only it";
}

}  // namespace
