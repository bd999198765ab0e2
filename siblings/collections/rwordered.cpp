// RWOrdered: a growable array of collectable pointers.
#include "iface/collections.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "siblings/collections/destroy_distinct.h"

namespace {

// The most room a list takes with its first object: a group's properties, a property's values
// and most other lists of a store hold one or two, and a store holds many lists.
constexpr size_t kMostFirstRoom = 4;

}  // namespace

RWOrdered::RWOrdered() : RWOrdered(RWDEFAULT_CAPACITY) {}

RWOrdered::RWOrdered(size_t capacity)
    : m_items(nullptr),
      m_count(0),
      m_capacity(capacity == 0 ? 1 : capacity < kMostFirstRoom ? capacity : kMostFirstRoom) {}

RWOrdered::RWOrdered(const RWOrdered& other) : m_items(nullptr), m_count(0), m_capacity(1) {
  *this = other;
}

RWOrdered& RWOrdered::operator=(const RWOrdered& other) {
  if (this == &other) return *this;
  if (other.m_count == 0) {
    free(m_items);
    m_items = nullptr;
    m_count = 0;
    m_capacity = 1;
    return *this;
  }
  size_t capacity = other.m_count;
  RWCollectable** items = static_cast<RWCollectable**>(malloc(capacity * sizeof(*items)));
  if (!items) return *this;
  memcpy(items, other.m_items, other.m_count * sizeof(*items));
  free(m_items);
  m_items = items;
  m_count = other.m_count;
  m_capacity = capacity;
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
  if (!m_items) {
    void* first = malloc(m_capacity * sizeof(*m_items));
    if (!first) return nullptr;
    m_items = static_cast<RWCollectable**>(first);
  } else if (m_count == m_capacity && !reserve(m_capacity * 2)) {
    return nullptr;
  }
  m_items[m_count++] = item;
  return item;
}

void RWOrdered::clear() { m_count = 0; }

void RWOrdered::swap(RWOrdered& other) noexcept {
  std::swap(m_items, other.m_items);
  std::swap(m_count, other.m_count);
  std::swap(m_capacity, other.m_capacity);
}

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
