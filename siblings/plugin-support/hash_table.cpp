// hashTable: entries chained into buckets by key hash and into one list in filing order; the
// buckets grow with the entries so that chains stay short.
#include "iface/plugin_support.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

struct hashTable::Entry {
  Entry* nextInBucket;  // bucket chains run from the newest entry to the oldest
  Entry* next;          // filing order
  void* value;
  unsigned hash;
  size_t length;
  wchar_t key[1];  // `length` units and a null
};

namespace {

// FNV-1a over the units of the key text.
unsigned HashOf(const wchar_t* key, size_t length) {
  unsigned h = 2166136261u;
  for (size_t i = 0; i < length; ++i) {
    h ^= static_cast<unsigned>(key[i]);
    h *= 16777619u;
  }
  return h;
}

// The decimal text of a numeric key, the text it is filed under. `buffer` has room for the
// ten digits of the largest key and a null; returns the first digit.
const wchar_t* DecimalKey(unsigned long key, wchar_t (&buffer)[11]) {
  wchar_t* at = buffer + 10;
  *at = L'\0';
  do {
    *--at = static_cast<wchar_t>(L'0' + key % 10);
    key /= 10;
  } while (key);
  return at;
}

}  // namespace

hashTable::hashTable(int size)
    : m_buckets(nullptr),
      m_bucketCount(size < 1 ? 1 : size),
      m_singleBucket(nullptr),
      m_first(nullptr),
      m_last(nullptr),
      m_walk(nullptr),
      m_count(0) {
  m_buckets = static_cast<Entry**>(calloc(m_bucketCount, sizeof(Entry*)));
  if (!m_buckets) {
    // Without memory for the buckets the table still works, over one chain.
    m_buckets = &m_singleBucket;
    m_bucketCount = 1;
  }
}

hashTable::hashTable(const hashTable& other) : hashTable(other.m_bucketCount) { *this = other; }

hashTable& hashTable::operator=(const hashTable& other) {
  if (this == &other) return *this;
  // Copy the entries into a chain of their own first, so a failure leaves this table intact.
  Entry* first = nullptr;
  Entry** link = &first;
  Entry* last = nullptr;
  for (const Entry* source = other.m_first; source; source = source->next) {
    size_t bytes = offsetof(Entry, key) + (source->length + 1) * sizeof(wchar_t);
    Entry* copy = static_cast<Entry*>(malloc(bytes));
    if (!copy) {
      while (first) {
        Entry* next = first->next;
        free(first);
        first = next;
      }
      return *this;
    }
    memcpy(copy, source, bytes);
    copy->next = nullptr;
    *link = copy;
    link = &copy->next;
    last = copy;
  }
  FreeEntries();
  m_first = first;
  m_last = last;
  m_count = other.m_count;
  Rechain();
  GrowIfCrowded();
  return *this;
}

hashTable::~hashTable() {
  FreeEntries();
  if (m_buckets != &m_singleBucket) free(m_buckets);
}

int hashTable::Add(void* value, const wchar_t* key) {
  if (!key) return 0;
  return Insert(value, key, wcslen(key)) ? 1 : 0;
}

int hashTable::Add(void* value, unsigned long key) {
  wchar_t buffer[11];
  const wchar_t* text = DecimalKey(key, buffer);
  return Insert(value, text, wcslen(text)) ? 1 : 0;
}

int hashTable::Find(const wchar_t* key, void*& value) const {
  if (!key) return 0;
  size_t length = wcslen(key);
  Entry* entry = Lookup(key, length, HashOf(key, length));
  if (!entry) return 0;
  value = entry->value;
  return 1;
}

int hashTable::Find(unsigned long key, void*& value) const {
  wchar_t buffer[11];
  return Find(DecimalKey(key, buffer), value);
}

int hashTable::GetNext(void*& cursor, CString& key, void*& value) const {
  Entry* entry = cursor ? static_cast<Entry*>(cursor)->next : m_first;
  if (!entry) return 0;
  key = entry->key;
  value = entry->value;
  cursor = entry;
  return 1;
}

int hashTable::FindNext(void*& value) {
  Entry* entry = m_walk ? m_walk->next : m_first;
  m_walk = entry;  // null after the last entry: the next call starts over
  if (!entry) return 0;
  value = entry->value;
  return 1;
}

void hashTable::Clear() { FreeEntries(); }

hashTable::Entry* hashTable::Lookup(const wchar_t* key, size_t length, unsigned hash) const {
  // The chain runs from newest to oldest, and the oldest match is the one to answer.
  Entry* found = nullptr;
  for (Entry* entry = m_buckets[hash % m_bucketCount]; entry; entry = entry->nextInBucket) {
    if (entry->hash == hash && entry->length == length &&
        memcmp(entry->key, key, length * sizeof(wchar_t)) == 0) {
      found = entry;
    }
  }
  return found;
}

bool hashTable::Insert(void* value, const wchar_t* key, size_t length) {
  Entry* entry = static_cast<Entry*>(malloc(offsetof(Entry, key) + (length + 1) * sizeof(wchar_t)));
  if (!entry) return false;
  memcpy(entry->key, key, length * sizeof(wchar_t));
  entry->key[length] = L'\0';
  entry->length = length;
  entry->hash = HashOf(key, length);
  entry->value = value;
  entry->next = nullptr;
  Entry*& bucket = m_buckets[entry->hash % m_bucketCount];
  entry->nextInBucket = bucket;
  bucket = entry;
  (m_last ? m_last->next : m_first) = entry;
  m_last = entry;
  ++m_count;
  GrowIfCrowded();
  return true;
}

void hashTable::Rechain() {
  for (int i = 0; i < m_bucketCount; ++i) m_buckets[i] = nullptr;
  for (Entry* entry = m_first; entry; entry = entry->next) {
    Entry*& bucket = m_buckets[entry->hash % m_bucketCount];
    entry->nextInBucket = bucket;
    bucket = entry;
  }
}

void hashTable::GrowIfCrowded() {
  if (m_count <= 2 * m_bucketCount || m_bucketCount > (1 << 24)) return;
  int count = 2 * m_bucketCount;
  Entry** buckets = static_cast<Entry**>(calloc(count, sizeof(Entry*)));
  if (!buckets) return;
  if (m_buckets != &m_singleBucket) free(m_buckets);
  m_buckets = buckets;
  m_bucketCount = count;
  Rechain();
}

void hashTable::FreeEntries() {
  while (m_first) {
    Entry* next = m_first->next;
    free(m_first);
    m_first = next;
  }
  m_last = nullptr;
  m_walk = nullptr;
  m_count = 0;
  for (int i = 0; i < m_bucketCount; ++i) m_buckets[i] = nullptr;
}
