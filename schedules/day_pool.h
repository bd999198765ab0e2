// Where the days of every schedule live: blocks of the size of a day, carved from large
// allocations and recycled, so that a day costs its twelve bytes and no heap block of its own.
// A yearly schedule holds 366 days, and a store thousands of such schedules.
#pragma once

#include <cstddef>

namespace zq {

// A place of `bytes` bytes (the size of one day) that TakeDayPlace hands out until it is given
// back; never null (running out of memory ends the process, as the heap's own new does here).
// Safe to call from any thread.
void* TakeDayPlace(size_t bytes);
// Gives back a place that TakeDayPlace handed out for the same `bytes`; null does nothing. The
// memory stays with the pool for the next days.
void GiveDayPlace(void* place, size_t bytes);

}  // namespace zq
