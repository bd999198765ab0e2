// A pool of equal small places, for objects a store holds by the thousand (days, table
// entries): each costs its own bytes and no heap block with its header.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdlib>

namespace zq {

// Places of `Bytes` bytes, carved from chunks a little under 4 KB and recycled through a free
// list behind one lock, so any thread may take and give. The chunks stay with the pool for the
// next places; they go back to the heap only when the process ends. A pool is a namespace-scope
// object of one module, ready before any constructor runs.
template <size_t Bytes>
class PlacePool {
 public:
  constexpr PlacePool() = default;
  PlacePool(const PlacePool&) = delete;
  PlacePool& operator=(const PlacePool&) = delete;

  // A place of `Bytes` bytes until it is given back; never null (running out of memory ends
  // the process, as the heap's own new does here).
  void* Take() {
    AcquireSRWLockExclusive(&m_lock);
    if (!m_free) AddChunk();
    FreePlace* place = m_free;
    m_free = place->next;
    ReleaseSRWLockExclusive(&m_lock);
    return place;
  }

  // Gives back a place that Take handed out; null does nothing.
  void Give(void* place) {
    if (!place) return;
    auto* freed = static_cast<FreePlace*>(place);
    AcquireSRWLockExclusive(&m_lock);
    freed->next = m_free;
    m_free = freed;
    ReleaseSRWLockExclusive(&m_lock);
  }

 private:
  // A free place holds the link to the next one.
  struct FreePlace {
    FreePlace* next;
  };
  static constexpr size_t kPlace = Bytes < sizeof(FreePlace) ? sizeof(FreePlace) : Bytes;
  static constexpr size_t kPlacesPerChunk = 4000 / kPlace;

  // Puts a new chunk's places on the free list; the lock is held.
  void AddChunk() {
    char* chunk = static_cast<char*>(malloc(kPlace * kPlacesPerChunk));
    if (!chunk) abort();  // out of memory: nothing sensible is left to do
    for (size_t i = kPlacesPerChunk; i-- > 0;) {
      auto* place = reinterpret_cast<FreePlace*>(chunk + i * kPlace);
      place->next = m_free;
      m_free = place;
    }
  }

  SRWLOCK m_lock = SRWLOCK_INIT;
  FreePlace* m_free = nullptr;
};

}  // namespace zq
