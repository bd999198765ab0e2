// Reads the file header of an executable image.
#include "tests/support/pe_header.h"

#include <windows.h>

#include <cstring>

#include "tests/support/scratch_folder.h"

bool LargeAddressAwareImage(const std::wstring& path) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes) || bytes.size() < sizeof(IMAGE_DOS_HEADER)) return false;
  IMAGE_DOS_HEADER dos;
  memcpy(&dos, bytes.data(), sizeof dos);
  const size_t at = static_cast<size_t>(dos.e_lfanew);
  if (dos.e_magic != IMAGE_DOS_SIGNATURE || at + sizeof(IMAGE_NT_HEADERS32) > bytes.size()) {
    return false;
  }
  IMAGE_NT_HEADERS32 nt;
  memcpy(&nt, bytes.data() + at, sizeof nt);
  return nt.Signature == IMAGE_NT_SIGNATURE &&
         (nt.FileHeader.Characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE) != 0;
}

bool ThisProcessLargeAddressAware() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return length > 0 && length < MAX_PATH && LargeAddressAwareImage(path);
}
