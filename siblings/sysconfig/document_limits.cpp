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

// The largest free region of the process's address space, by a walk over its regions.
unsigned long long LargestFreeRegion() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  const char* at = static_cast<const char*>(info.lpMinimumApplicationAddress);
  const char* end = static_cast<const char*>(info.lpMaximumApplicationAddress);
  unsigned long long largest = 0;
  MEMORY_BASIC_INFORMATION region;
  while (at < end && VirtualQuery(at, &region, sizeof region) == sizeof region) {
    if (region.State == MEM_FREE && region.RegionSize > largest) largest = region.RegionSize;
    at = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
  }
  return largest;
}

}  // namespace

bool RoomToLoad(unsigned long long fileBytes) {
  MEMORYSTATUSEX status;
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return true;  // nothing known: the load decides
  const unsigned long long needed = fileBytes * kLoadBytesPerFileByte + kRoomAfterLoad;
  return status.ullAvailVirtual >= needed && LargestFreeRegion() > fileBytes;
}
