// A pool of equal small places, for objects a store holds by the thousand (days, table
// entries): each costs its own bytes and no heap block with its header.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>

namespace zq {

// Places of `Bytes` bytes, carved from chunks a little under 4 KB and recycled through a free
// list behind one lock, so any thread may take and give. The chunks stay with the pool for the
// next places; they go back to the heap only when the process ends. A pool is a namespace-scope
// object of one module, ready before any constructor runs.
//
// The lock is the pool's own, held for a few instructions: the system's lock, a call out of the
// module, cost more than the rest of taking a place, and a yearly schedule's save takes and gives
// some 1,500 places.
template <size_t Bytes>
class PlacePool {
 public:
  constexpr PlacePool() = default;
  PlacePool(const PlacePool&) = delete;
  PlacePool& operator=(const PlacePool&) = delete;

  // A place of `Bytes` bytes until it is given back; never null (running out of memory ends
  // the process, as the heap's own new does here).
  void* Take() {
    Lock();
    if (!m_free) AddChunk();
    FreePlace* place = m_free;
    m_free = place->next;
    Unlock();
    return place;
  }

  // Gives back a place that Take handed out; null does nothing.
  void Give(void* place) {
    if (!place) return;
    auto* freed = static_cast<FreePlace*>(place);
    Lock();
    freed->next = m_free;
    m_free = freed;
    Unlock();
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

  // A thread that finds the lock taken lets the holder run rather than spin against it.
  void Lock() {
    while (m_locked.exchange(true, std::memory_order_acquire)) SwitchToThread();
  }
  void Unlock() { m_locked.store(false, std::memory_order_release); }

  std::atomic<bool> m_locked{false};
  FreePlace* m_free = nullptr;
};

}  // namespace zq
