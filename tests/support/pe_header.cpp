// Reads the file header of an executable image.
#include "tests/support/pe_header.h"

#include <windows.h>

#include <cstddef>
#include <cstring>

#include "tests/support/scratch_folder.h"

namespace {

// Reads the image file `path` into `bytes` and its headers into `nt`, found at `at`; false when
// it is no image with 32-bit headers.
bool ReadImage(const std::wstring& path, std::string& bytes, IMAGE_NT_HEADERS32& nt, size_t& at) {
  // The size check must come before the copy below, which takes a whole IMAGE_DOS_HEADER whatever
  // the file holds; an empty or very short file stops here.
  if (!ReadFileBytes(path, bytes) || bytes.size() < sizeof(IMAGE_DOS_HEADER)) return false;
  IMAGE_DOS_HEADER dos;
  memcpy(&dos, bytes.data(), sizeof dos);
  at = static_cast<size_t>(dos.e_lfanew);
  // The NT headers must lie whole inside the file before they are copied: at offset 128 their 248
  // bytes need a file of at least 376.
  if (dos.e_magic != IMAGE_DOS_SIGNATURE || at + sizeof(IMAGE_NT_HEADERS32) > bytes.size()) {
    return false;
  }
  memcpy(&nt, bytes.data() + at, sizeof nt);
  return nt.Signature == IMAGE_NT_SIGNATURE;
}

}  // namespace

bool LargeAddressAwareImage(const std::wstring& path) {
  std::string bytes;
  IMAGE_NT_HEADERS32 nt;
  size_t at = 0;
  // The order matters: `nt` is filled by ReadImage and holds nothing usable until that has
  // returned true.
  return ReadImage(path, bytes, nt, at) &&
         (nt.FileHeader.Characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE) != 0;
}

bool ImageExportNames(const std::wstring& path, std::vector<std::string>& names) {
  std::string bytes;
  IMAGE_NT_HEADERS32 nt;
  size_t headersAt = 0;
  // ReadImage checks signatures only, so the optional header's format is tested here; in the
  // 64-bit format the data directories lie at another offset. `names` is still untouched on this
  // failure.
  if (!ReadImage(path, bytes, nt, headersAt) ||
      nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
    return false;
  }
  names.clear();
  // `size` bytes at `offset` of the file, or null when the file is shorter.
  auto at = [&](size_t offset, size_t size) -> const char* {
    // Comparing `size` with the room left avoids a sum that could wrap. In a file of 100 bytes,
    // offset 90 with size 20 gives null, as only 10 remain.
    return offset <= bytes.size() && size <= bytes.size() - offset ? bytes.data() + offset
                                                                   : nullptr;
  };
  const IMAGE_DATA_DIRECTORY& directory =
      nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  if (directory.VirtualAddress == 0) return true;
  // The section table follows the optional header, whose length is taken from the file header and
  // not from the structure's size.
  const size_t sectionsAt =
      headersAt + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) + nt.FileHeader.SizeOfOptionalHeader;
  const auto* sections = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
      at(sectionsAt, nt.FileHeader.NumberOfSections * sizeof(IMAGE_SECTION_HEADER)));
  if (!sections) return false;
  // The file offset of a relative virtual address, or 0 when no section holds it.
  auto fileOffset = [&](DWORD rva) -> size_t {
    for (WORD i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
      const IMAGE_SECTION_HEADER& section = sections[i];
      // For a section at address 0x1000 with 0x200 raw bytes at file offset 0x400, the address
      // 0x1010 becomes 0x410.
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
  // Without names the array may be null, because the loop below then never touches it.
  if (!nameRvas && exports->NumberOfNames != 0) return false;
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
    const size_t offset = fileOffset(nameRvas[i]);
    const char* name = at(offset, 1);
    // The test for 0 is needed beside the null check, since offset 0 is a readable place in the
    // file.
    if (offset == 0 || !name) return false;
    // The length is bounded by the end of the file, so a name without a terminator is not read
    // past the buffer.
    names.emplace_back(name, strnlen(name, bytes.size() - offset));
  }
  return true;
}

bool ThisProcessLargeAddressAware() {
  wchar_t path[MAX_PATH];
  // The call returns 0 on failure and the buffer size when the path was cut off, so both are
  // refused.
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return length > 0 && length < MAX_PATH && LargeAddressAwareImage(path);
}
