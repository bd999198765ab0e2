// The pool of day places: a free list of equal places behind one lock, refilled a chunk at a time.
#include "schedules/day_pool.h"

#include <windows.h>

#include <cstdlib>
#include <new>

#include "schedules/my_day.h"

namespace {

// A free place holds the link to the next one.
struct FreePlace {
  FreePlace* next;
};

constexpr size_t kPlace = sizeof(MyDay) < sizeof(FreePlace) ? sizeof(FreePlace) : sizeof(MyDay);
// Places per chunk: a chunk a little under 4 KB.
constexpr size_t kPlacesPerChunk = 4000 / kPlace;

SRWLOCK g_lock = SRWLOCK_INIT;
FreePlace* g_free = nullptr;

// Puts a new chunk's places on the free list; the lock is held.
void AddChunk() {
  char* chunk = static_cast<char*>(malloc(kPlace * kPlacesPerChunk));
  if (!chunk) abort();  // out of memory: nothing sensible is left to do
  for (size_t i = kPlacesPerChunk; i-- > 0;) {
    auto* place = reinterpret_cast<FreePlace*>(chunk + i * kPlace);
    place->next = g_free;
    g_free = place;
  }
}

}  // namespace

namespace zq {

void* TakeDayPlace(size_t bytes) {
  if (bytes != sizeof(MyDay)) return ::operator new(bytes);
  AcquireSRWLockExclusive(&g_lock);
  if (!g_free) AddChunk();
  FreePlace* place = g_free;
  g_free = place->next;
  ReleaseSRWLockExclusive(&g_lock);
  return place;
}

void GiveDayPlace(void* place, size_t bytes) {
  if (!place) return;
  if (bytes != sizeof(MyDay)) {
    ::operator delete(place);
    return;
  }
  auto* freed = static_cast<FreePlace*>(place);
  AcquireSRWLockExclusive(&g_lock);
  freed->next = g_free;
  g_free = freed;
  ReleaseSRWLockExclusive(&g_lock);
}

}  // namespace zq
