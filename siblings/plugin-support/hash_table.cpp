// hashTable: entries chained into buckets by key hash and into one list in filing order; the
// buckets grow with the entries so that chains stay short. A text that spells a number is
// filed as that number, so that both kinds of key meet in one comparison of numbers.
#include "iface/plugin_support.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <utility>

#include "common/place_pool.h"

namespace {

// The largest bucket count the table grows to.
constexpr int kMostBuckets = 1 << 24;
// A table of at most this many entries keeps them in its one chain, the filing order itself,
// and takes no bucket array: a short walk finds a key as fast as a hash, and most tables of the
// system (a weekly schedule's seven days, a group's keys) are that small.
constexpr int kOneChainEntries = 8;
// The words before a bucket array's chains: its spare entries, then its count of chains.
constexpr int kHeaderWords = 2;

// The number of an entry filed under a text; the text follows the entry (TextPart). A numeric
// key of this very number is kept that way too, with the length kNumericKey and no text.
constexpr unsigned long kTextMark = 0xFFFFFFFFul;
// The length of a numeric key, whose text (its decimal digits) is written when asked for
// rather than kept: most tables of the system are keyed by number.
constexpr unsigned kNumericKey = 0xFFFFFFFFu;

// What follows an entry of the number kTextMark.
struct TextPart {
  unsigned length;  // units of the key text, or kNumericKey
  wchar_t key[1];   // `length` units and a null
};

// Spreads every bit of `h` over the low bits that pick a bucket.
unsigned Mix(unsigned h) {
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return h;
}

// A numeric key is looked up far more often than a text one: one multiplication spreads it,
// and its high half, which every bit of the key reaches, is folded onto the low bits that
// pick a bucket.
unsigned HashOfNumber(unsigned long number) {
  const unsigned h = static_cast<unsigned>(number) * 0x9e3779b1u;
  return h ^ (h >> 16);
}

// FNV-1a over the units of the key text.
unsigned HashOfText(const wchar_t* key, size_t length) {
  unsigned h = 2166136261u;
  for (size_t i = 0; i < length; ++i) {
    h ^= static_cast<unsigned>(key[i]);
    h *= 16777619u;
  }
  return Mix(h);
}

// True, with the value in `number`, when `key` is the decimal text of a 32-bit number as a
// numeric key is written: digits only, no sign, no leading zero (except "0" itself).
bool IsDecimalNumber(const wchar_t* key, size_t length, unsigned long& number) {
  if (length == 0 || length > 10 || key[0] < L'0' || key[0] > L'9') return false;
  if (key[0] == L'0' && length > 1) return false;
  unsigned long long value = 0;
  for (size_t i = 0; i < length; ++i) {
    if (key[i] < L'0' || key[i] > L'9') return false;
    value = value * 10 + static_cast<unsigned>(key[i] - L'0');
  }
  if (value > 0xFFFFFFFFull) return false;
  number = static_cast<unsigned long>(value);
  return true;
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

// The smallest power of two that is at least `size` (at least 1), at most kMostBuckets.
int BucketsFor(int size) {
  int count = 1;
  while (count < size && count < kMostBuckets) count *= 2;
  return count;
}

}  // namespace

// An entry of a numeric key is these four words alone, the least a heap block holds; the hash
// is worked out again when the buckets are chained anew.
struct hashTable::Entry {
  Entry* nextInBucket;  // bucket chains run from the oldest entry to the newest
  Entry* next;          // filing order
  void* value;
  unsigned long number;  // the key's value, or kTextMark

  TextPart* Text() { return reinterpret_cast<TextPart*>(this + 1); }
  const TextPart* Text() const { return reinterpret_cast<const TextPart*>(this + 1); }
  bool IsText() const { return number == kTextMark && Text()->length != kNumericKey; }
  // The bytes of an entry of a key of `length` units (kNumericKey: of the number `number`).
  static size_t Bytes(unsigned long number, unsigned length) {
    if (length == kNumericKey) {
      return number == kTextMark ? sizeof(Entry) + sizeof(TextPart) : sizeof(Entry);
    }
    return sizeof(Entry) + offsetof(TextPart, key) + (length + 1) * sizeof(wchar_t);
  }
  size_t Bytes() const {
    return Bytes(number, number == kTextMark ? Text()->length : kNumericKey);
  }
  unsigned Hash() const {
    return IsText() ? HashOfText(Text()->key, Text()->length) : HashOfNumber(number);
  }
};

namespace {

// The entries of numeric keys, four words each and most of the system's entries (a yearly
// schedule files 366 days), come from a pool; text entries, of any length, from the heap.
constexpr size_t kNumericEntryBytes = 4 * sizeof(void*);
zq::PlacePool<kNumericEntryBytes> g_numericEntries;

}  // namespace

void* hashTable::NewEntry(size_t bytes) {
  static_assert(sizeof(Entry) == kNumericEntryBytes, "a numeric entry is four words");
  return bytes == kNumericEntryBytes ? g_numericEntries.Take() : malloc(bytes);
}

void hashTable::FreeEntry(Entry* entry) {
  if (entry->Bytes() == kNumericEntryBytes) {
    g_numericEntries.Give(entry);
  } else {
    free(entry);
  }
}

hashTable::hashTable(int size)
    : m_buckets(&m_first),
      m_first(nullptr),
      m_last(nullptr),
      m_walk(nullptr),
      m_count(0) {
  // The buckets grow with the entries (GrowIfCrowded), so a table takes memory for them only
  // as its entries come: the system creates many tables, most of them with a few entries.
  (void)size;
}

hashTable::hashTable(const hashTable& other) : hashTable() { *this = other; }

hashTable& hashTable::operator=(const hashTable& other) {
  if (this == &other) return *this;
  // Copy the entries into a chain of their own first, so a failure leaves this table intact.
  Entry* first = nullptr;
  Entry** link = &first;
  Entry* last = nullptr;
  for (const Entry* source = other.m_first; source; source = source->next) {
    const size_t bytes = source->Bytes();
    Entry* copy = static_cast<Entry*>(NewEntry(bytes));
    if (!copy) {
      while (first) {
        Entry* next = first->next;
        FreeEntry(first);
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
  if (!GrowIfCrowded()) Rechain();
  return *this;
}

hashTable::~hashTable() {
  FreeEntries();
  FreeBuckets();
}

int hashTable::Add(void* value, const wchar_t* key) {
  if (!key) return 0;
  return Insert(value, key, wcslen(key), 0) ? 1 : 0;
}

int hashTable::Add(void* value, unsigned long key) {
  return Insert(value, nullptr, kNumericKey, key) ? 1 : 0;
}

int hashTable::Find(const wchar_t* key, void*& value) const {
  if (!key) return 0;
  const size_t length = wcslen(key);
  unsigned long number = 0;
  if (IsDecimalNumber(key, length, number)) return Find(number, value);
  const unsigned hash = HashOfText(key, length);
  // Chains run oldest first, so the first match is the entry filed first.
  for (Entry* entry = ChainOf(hash); entry; entry = entry->nextInBucket) {
    if (entry->IsText() && entry->Text()->length == length &&
        memcmp(entry->Text()->key, key, length * sizeof(wchar_t)) == 0) {
      value = entry->value;
      return 1;
    }
  }
  return 0;
}

int hashTable::Find(unsigned long key, void*& value) const {
  for (Entry* entry = ChainOf(HashOfNumber(key)); entry; entry = entry->nextInBucket) {
    if (entry->number == key && (key != kTextMark || !entry->IsText())) {
      value = entry->value;
      return 1;
    }
  }
  return 0;
}

int hashTable::GetNext(void*& cursor, CString& key, void*& value) const {
  Entry* entry = cursor ? static_cast<Entry*>(cursor)->next : m_first;
  if (!entry) return 0;
  if (entry->IsText()) {
    key = entry->Text()->key;
  } else {
    wchar_t buffer[11];
    key = DecimalKey(entry->number, buffer);
  }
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

hashTable::Entry* hashTable::ChainOf(unsigned hash) const {
  return m_buckets[hash & static_cast<unsigned>(BucketCount() - 1)];
}

bool hashTable::Insert(void* value, const wchar_t* key, size_t length, unsigned long number) {
  // A text that spells a number is filed as that number.
  if (length != kNumericKey && IsDecimalNumber(key, length, number)) length = kNumericKey;
  const unsigned units = static_cast<unsigned>(length);
  if (units != kNumericKey) number = kTextMark;
  const size_t bytes = Entry::Bytes(number, units);
  Entry* entry = bytes == kNumericEntryBytes ? TakeSpare() : nullptr;
  if (!entry) entry = static_cast<Entry*>(NewEntry(bytes));
  if (!entry) return false;
  entry->number = number;
  if (number == kTextMark) {
    entry->Text()->length = units;
    if (units != kNumericKey) {
      memcpy(entry->Text()->key, key, length * sizeof(wchar_t));
      entry->Text()->key[length] = L'\0';
    }
  }
  entry->value = value;
  entry->next = nullptr;
  AppendToChain(entry);
  (m_last ? m_last->next : m_first) = entry;
  m_last = entry;
  ++m_count;
  GrowIfCrowded();
  return true;
}

void hashTable::AppendToChain(Entry* entry) {
  entry->nextInBucket = nullptr;
  Entry** link = &m_buckets[entry->Hash() & static_cast<unsigned>(BucketCount() - 1)];
  while (*link) link = &(*link)->nextInBucket;
  *link = entry;
}

void hashTable::Rechain() {
  if (m_buckets == &m_first) {
    // One chain: the filing order.
    for (Entry* entry = m_first; entry; entry = entry->next) entry->nextInBucket = entry->next;
    return;
  }
  const int buckets = BucketCount();
  for (int i = 0; i < buckets; ++i) m_buckets[i] = nullptr;
  // Chained newest first in one pass, then each chain turned round.
  for (Entry* entry = m_first; entry; entry = entry->next) {
    Entry*& bucket = m_buckets[entry->Hash() & static_cast<unsigned>(buckets - 1)];
    entry->nextInBucket = bucket;
    bucket = entry;
  }
  for (int i = 0; i < buckets; ++i) {
    Entry* oldest = nullptr;
    for (Entry* entry = m_buckets[i]; entry;) {
      Entry* newer = entry->nextInBucket;
      entry->nextInBucket = oldest;
      oldest = entry;
      entry = newer;
    }
    m_buckets[i] = oldest;
  }
}

bool hashTable::GrowIfCrowded() {
  const int buckets = BucketCount();
  if (m_count <= buckets || buckets >= kMostBuckets) return false;
  if (m_buckets == &m_first && m_count <= kOneChainEntries) return false;
  const int count = BucketsFor(m_count);
  // Two words go before the chains: the spare entries, then the count.
  auto* words = static_cast<uintptr_t*>(calloc(count + kHeaderWords, sizeof(uintptr_t)));
  if (!words) return false;
  static_assert(sizeof(uintptr_t) == sizeof(Entry*), "a bucket is one word");
  words[kHeaderWords - 1] = static_cast<uintptr_t>(count);
  Entry* spares = nullptr;
  if (m_buckets != &m_first) std::swap(spares, SparesOf(m_buckets));
  FreeBuckets();
  m_buckets = reinterpret_cast<Entry**>(words + kHeaderWords);
  SparesOf(m_buckets) = spares;
  Rechain();
  return true;
}

int hashTable::BucketCount() const {
  if (m_buckets == &m_first) return 1;
  return static_cast<int>(reinterpret_cast<const uintptr_t*>(m_buckets)[-1]);
}

void hashTable::FreeBuckets() {
  if (m_buckets == &m_first) return;
  for (Entry*& spares = SparesOf(m_buckets); spares;) {
    Entry* next = spares->next;
    FreeEntry(spares);
    spares = next;
  }
  free(reinterpret_cast<uintptr_t*>(m_buckets) - kHeaderWords);
  m_buckets = &m_first;
}

hashTable::Entry*& hashTable::SparesOf(Entry** buckets) {
  return reinterpret_cast<Entry**>(buckets)[-kHeaderWords];
}

hashTable::Entry* hashTable::TakeSpare() {
  if (m_buckets == &m_first) return nullptr;
  Entry*& spares = SparesOf(m_buckets);
  Entry* spare = spares;
  if (spare) spares = spare->next;
  return spare;
}

void hashTable::FreeEntries() {
  // A table with buckets keeps its numeric entries for the entries filed next, as it keeps its
  // buckets: a schedule's days are emptied and filed again whenever it is written.
  Entry** spares = m_buckets != &m_first ? &SparesOf(m_buckets) : nullptr;
  while (m_first) {
    Entry* next = m_first->next;
    if (spares && m_first->Bytes() == kNumericEntryBytes) {
      m_first->next = *spares;
      *spares = m_first;
    } else {
      FreeEntry(m_first);
    }
    m_first = next;
  }
  m_last = nullptr;
  m_walk = nullptr;
  m_count = 0;
  const int buckets = BucketCount();
  for (int i = 0; i < buckets; ++i) m_buckets[i] = nullptr;
}
