// The nesting and size a node file may have.
#include "siblings/sysconfig/document_limits.h"

#include <windows.h>

bool NestingWithinLimit(const std::string& text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDocumentNesting) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

namespace {

// The free regions of the process's address space, by a walk over all its regions: how much is
// free in all and in the largest region. (GlobalMemoryStatusEx is not used: Wine does not count
// reserved regions in what it reports as available.)
void FreeAddressSpace(unsigned long long& total, unsigned long long& largest) {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  const char* at = static_cast<const char*>(info.lpMinimumApplicationAddress);
  const char* end = static_cast<const char*>(info.lpMaximumApplicationAddress);
  total = largest = 0;
  MEMORY_BASIC_INFORMATION region;
  while (at < end && VirtualQuery(at, &region, sizeof region) == sizeof region) {
    if (region.State == MEM_FREE) {
      total += region.RegionSize;
      if (region.RegionSize > largest) largest = region.RegionSize;
    }
    at = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
  }
}

}  // namespace

bool RoomToLoad(unsigned long long fileBytes) {
  unsigned long long total = 0;
  unsigned long long largest = 0;
  FreeAddressSpace(total, largest);
  return total >= fileBytes * kLoadBytesPerFileByte + kRoomAfterLoad && largest > fileBytes;
}
