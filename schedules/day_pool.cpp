// The pool of day places.
#include "schedules/day_pool.h"

#include <new>

#include "common/place_pool.h"
#include "schedules/my_day.h"

namespace {

// Serves places of exactly one MyDay from a shared pool and other sizes from the global heap.
zq::PlacePool<sizeof(MyDay)> g_days;

}  // namespace

namespace zq {

void* TakeDayPlace(size_t bytes) {
  if (bytes != sizeof(MyDay)) return ::operator new(bytes);
  return g_days.Take();
}

void GiveDayPlace(void* place, size_t bytes) {
  if (!place) return;
  // The size alone picks the allocator, so it must equal the one used when taking.
  if (bytes != sizeof(MyDay)) {
    ::operator delete(place);
    return;
  }
  g_days.Give(place);
}

}  // namespace zq
