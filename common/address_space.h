// The calling process's address space: what it has committed for itself (a walk over its
// regions with VirtualQuery) and how much it could still reserve (by reserving it and letting
// it go again). Wine reports neither a process's private usage nor its reservations in
// GlobalMemoryStatusEx, and shows as reserved regions it would still hand out, so both are
// found out region by region.
#pragma once

#include <windows.h>

#include <vector>

namespace zq {

// Bytes committed as the process's private memory (heaps, stacks).
inline unsigned long long CommittedPrivateBytes() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  const char* at = static_cast<const char*>(info.lpMinimumApplicationAddress);
  const char* end = static_cast<const char*>(info.lpMaximumApplicationAddress);
  unsigned long long committed = 0;
  MEMORY_BASIC_INFORMATION region;
  while (at < end && VirtualQuery(at, &region, sizeof region) == sizeof region) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) committed += region.RegionSize;
    at = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
  }
  return committed;
}

// How much of the address space could still be reserved, counted up to `upTo` bytes, with the
// first `oneBlock` bytes in one piece (0 when that piece cannot be had). Nothing stays reserved.
inline unsigned long long ReservableBytes(unsigned long long upTo, unsigned long long oneBlock) {
  constexpr SIZE_T kChunk = 64u << 20;
  std::vector<void*> taken;
  unsigned long long reserved = 0;
  if (oneBlock > 0) {
    void* block = oneBlock < 0xffffffffull
                      ? VirtualAlloc(nullptr, static_cast<SIZE_T>(oneBlock), MEM_RESERVE,
                                     PAGE_NOACCESS)
                      : nullptr;
    if (block == nullptr) return 0;
    taken.push_back(block);
    reserved = oneBlock;
  }
  for (SIZE_T chunk = kChunk; reserved < upTo && chunk >= (1u << 20);) {
    if (void* at = VirtualAlloc(nullptr, chunk, MEM_RESERVE, PAGE_NOACCESS)) {
      taken.push_back(at);
      reserved += chunk;
    } else {
      chunk /= 2;
    }
  }
  for (void* at : taken) VirtualFree(at, 0, MEM_RELEASE);
  return reserved;
}

}  // namespace zq
