// RWOrdered: a growable array of collectable pointers.
#include "iface/collections.h"

#include <cstdlib>
#include <cstring>

#include "siblings/collections/destroy_distinct.h"

RWOrdered::RWOrdered() : RWOrdered(RWDEFAULT_CAPACITY) {}

RWOrdered::RWOrdered(size_t capacity) : m_items(nullptr), m_count(0), m_capacity(0) {
  // Without memory the list still works; it grows on the first insert.
  (void)reserve(capacity);
}

RWOrdered::RWOrdered(const RWOrdered& other) : m_items(nullptr), m_count(0), m_capacity(0) {
  *this = other;
}

RWOrdered& RWOrdered::operator=(const RWOrdered& other) {
  if (this == &other) return *this;
  RWCollectable** copies =
      static_cast<RWCollectable**>(malloc((other.m_count ? other.m_count : 1) * sizeof(*copies)));
  if (!copies) return *this;
  for (size_t i = 0; i < other.m_count; ++i) {
    copies[i] = other.m_items[i]->copy();
    if (!copies[i]) {
      DestroyDistinct(i, [copies](size_t k) { return copies[k]; });
      free(copies);
      return *this;
    }
  }
  free(m_items);
  m_items = copies;
  m_count = other.m_count;
  m_capacity = other.m_count ? other.m_count : 1;
  return *this;
}

RWOrdered::~RWOrdered() { free(m_items); }

size_t RWOrdered::entries() const { return m_count; }

bool RWOrdered::isEmpty() const { return m_count == 0; }

RWCollectable* RWOrdered::operator[](size_t index) const { return at(index); }

RWCollectable* RWOrdered::at(size_t index) const {
  return index < m_count ? m_items[index] : nullptr;
}

RWCollectable* RWOrdered::insert(RWCollectable* item) {
  if (!item) return nullptr;
  if (m_count == m_capacity && !reserve(m_capacity ? m_capacity * 2 : RWDEFAULT_CAPACITY)) {
    return nullptr;
  }
  m_items[m_count++] = item;
  return item;
}

void RWOrdered::clear() { m_count = 0; }

void RWOrdered::clearAndDestroy() {
  // The count goes to 0 first, so a destructor that looks at this list finds it empty.
  size_t count = m_count;
  m_count = 0;
  RWCollectable** items = m_items;
  DestroyDistinct(count, [items](size_t k) { return items[k]; });
}

bool RWOrdered::reserve(size_t capacity) {
  if (capacity <= m_capacity) return true;
  void* grown = realloc(m_items, capacity * sizeof(*m_items));
  if (!grown) return false;
  m_items = static_cast<RWCollectable**>(grown);
  m_capacity = capacity;
  return true;
}
