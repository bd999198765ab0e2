// RWHashDictionary: entries in insertion order in one array, chained into hash buckets by index.
#include "iface/collections.h"

#include <cstdlib>
#include <cstring>

#include "siblings/collections/destroy_distinct.h"

namespace {

// Capacity of a table's first allocation.
constexpr size_t kFirstCapacity = 16;

}  // namespace

// Starts without any memory. A capacity of 0 is the state that indexOf and insertKeyAndValue test
// for before they take a hash modulo m_capacity.
RWHashDictionary::RWHashDictionary()
    : m_entries(nullptr), m_count(0), m_capacity(0), m_buckets(nullptr) {}

RWHashDictionary::RWHashDictionary(const RWHashDictionary& other) : RWHashDictionary() {
  *this = other;
}

// Copies the key and value pointers, not the objects, so both dictionaries then refer to the same
// ones; clearAndDestroy on one leaves the other with dangling pointers.
RWHashDictionary& RWHashDictionary::operator=(const RWHashDictionary& other) {
  if (this == &other) return *this;
  // The entries go into a table of their own first, so a failure leaves this one untouched.
  RWHashDictionary copy;
  if (!copy.reserve(other.m_count)) return *this;
  // An empty source may have no array at all, and memcpy must not be given a null pointer.
  if (other.m_count) memcpy(copy.m_entries, other.m_entries, other.m_count * sizeof(Entry));
  copy.m_count = other.m_count;
  // The copied links belong to the other table's capacity. A hash of 20 sits in bucket 4 of 16 but
  // in bucket 2 of 3, so the chains are worked out anew.
  copy.rebuildBuckets();
  // The old arrays pass to `copy`, whose destructor frees them.
  swap(copy);
  return *this;
}

// Frees the two arrays only; the keys and values stay alive unless clearAndDestroy was called
// before.
RWHashDictionary::~RWHashDictionary() {
  free(m_entries);
  free(m_buckets);
}

size_t RWHashDictionary::entries() const { return m_count; }

bool RWHashDictionary::isEmpty() const { return m_count == 0; }

// Returns `key` once it is filed, or null for a null key, for a key equal to one already held
// (whose value stays as it was) and when memory runs out.
RWCollectable* RWHashDictionary::insertKeyAndValue(RWCollectable* key, RWCollectable* value) {
  if (!key) return nullptr;
  unsigned hash = key->hash();
  if (indexOf(key, hash) != RW_NPOS) return nullptr;
  // Growth comes before the bucket is chosen, because reserve changes m_capacity. The 17th entry
  // takes the table from 16 to 32.
  if (m_count == m_capacity && !reserve(m_capacity ? m_capacity * 2 : kFirstCapacity)) {
    return nullptr;
  }
  size_t bucket = hash % m_capacity;
  m_entries[m_count] = Entry{key, value, hash, m_buckets[bucket]};
  m_buckets[bucket] = m_count;
  ++m_count;
  return key;
}

RWCollectable* RWHashDictionary::findValue(const RWCollectable* key) const {
  // findKeyAndValue leaves its output alone on a miss, so the null set here is what a missing key
  // returns; a stored null value looks the same.
  RWCollectable* value = nullptr;
  findKeyAndValue(key, value);
  return value;
}

RWCollectable* RWHashDictionary::findKeyAndValue(const RWCollectable* key,
                                                 RWCollectable*& value) const {
  if (!key) return nullptr;
  size_t index = indexOf(key, key->hash());
  if (index == RW_NPOS) return nullptr;
  value = m_entries[index].value;
  return m_entries[index].key;
}

RWCollectable* RWHashDictionary::removeKeyAndValue(const RWCollectable* key,
                                                   RWCollectable*& value) {
  if (!key) return nullptr;
  size_t index = indexOf(key, key->hash());
  if (index == RW_NPOS) return nullptr;
  RWCollectable* stored = m_entries[index].key;
  value = m_entries[index].value;
  // Closing the gap keeps insertion order but shifts the later indices, which the chains refer to,
  // hence the rebuild below.
  for (size_t i = index + 1; i < m_count; ++i) m_entries[i - 1] = m_entries[i];
  --m_count;
  rebuildBuckets();
  return stored;
}

RWCollectable* RWHashDictionary::keyAt(size_t index) const {
  return index < m_count ? m_entries[index].key : nullptr;
}

RWCollectable* RWHashDictionary::valueAt(size_t index) const {
  return index < m_count ? m_entries[index].value : nullptr;
}

void RWHashDictionary::clear() {
  m_count = 0;
  rebuildBuckets();
}

void RWHashDictionary::clearAndDestroy() {
  // The table is emptied before the first delete, so a destructor that looks here finds no
  // entries. The array itself stays allocated and its keys and values can still be read.
  size_t count = m_count;
  m_count = 0;
  rebuildBuckets();
  Entry* entries = m_entries;
  // Slot 2k is the key of entry k, slot 2k + 1 its value.
  DestroyDistinct(count * 2, [entries](size_t slot) {
    const Entry& entry = entries[slot / 2];
    return slot % 2 ? entry.value : entry.key;
  });
}

size_t RWHashDictionary::indexOf(const RWCollectable* key, unsigned hash) const {
  if (m_capacity == 0) return RW_NPOS;
  for (size_t i = m_buckets[hash % m_capacity]; i != RW_NPOS; i = m_entries[i].nextInBucket) {
    const Entry& entry = m_entries[i];
    // Comparing the stored hashes first spares most isEqual calls; it relies on equal keys having
    // equal hashes.
    if (entry.hash == hash && entry.key->isEqual(key)) return i;
  }
  return RW_NPOS;
}

bool RWHashDictionary::reserve(size_t capacity) {
  if (capacity <= m_capacity) return true;
  // The buckets are allocated before the entries are resized: a successful realloc may already
  // have released the old block, so nothing after it may fail.
  size_t* buckets = static_cast<size_t*>(malloc(capacity * sizeof(*buckets)));
  if (!buckets) return false;
  void* grown = realloc(m_entries, capacity * sizeof(*m_entries));
  if (!grown) {
    free(buckets);
    return false;
  }
  free(m_buckets);
  m_entries = static_cast<Entry*>(grown);
  m_buckets = buckets;
  m_capacity = capacity;
  rebuildBuckets();
  return true;
}

void RWHashDictionary::swap(RWHashDictionary& other) {
  Entry* entries = m_entries;
  size_t count = m_count;
  size_t capacity = m_capacity;
  size_t* buckets = m_buckets;
  m_entries = other.m_entries;
  m_count = other.m_count;
  m_capacity = other.m_capacity;
  m_buckets = other.m_buckets;
  other.m_entries = entries;
  other.m_count = count;
  other.m_capacity = capacity;
  other.m_buckets = buckets;
}

// Works from the stored hashes without calling the keys. As in insertKeyAndValue, a later entry
// goes to the front of its chain.
void RWHashDictionary::rebuildBuckets() {
  for (size_t b = 0; b < m_capacity; ++b) m_buckets[b] = RW_NPOS;
  for (size_t i = 0; i < m_count; ++i) {
    size_t bucket = m_entries[i].hash % m_capacity;
    m_entries[i].nextInBucket = m_buckets[bucket];
    m_buckets[bucket] = i;
  }
}
