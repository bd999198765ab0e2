// The collections library: wide strings, collectable objects and the containers that hold them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "iface/collections_export.h"

// Identifies the concrete class of a collectable (what `isA` answers). This library uses 1 to 3;
// other libraries give their collectable classes ids from 0x100 on.
typedef unsigned short RWClassID;
constexpr RWClassID kRWCollectableID = 1;
constexpr RWClassID kCollectableWStringID = 2;
constexpr RWClassID kCollectableInt64ID = 3;

// What the containers below start with when no capacity is given.
constexpr size_t RWDEFAULT_CAPACITY = 64;

// "No position": ends a chain of entry indexes inside the containers.
constexpr size_t RW_NPOS = static_cast<size_t>(-1);

// Base of every object the containers hold. Containers hash and compare their objects through
// `hash` and `isEqual`.
class COLLECTIONS_API RWCollectable {
 public:
  RWCollectable() = default;
  RWCollectable(const RWCollectable&) = default;
  RWCollectable& operator=(const RWCollectable&) = default;
  virtual ~RWCollectable();

  // The id of the concrete class; kRWCollectableID unless a subclass says otherwise.
  virtual RWClassID isA() const;
  // A hash consistent with `isEqual`: equal objects answer equal hashes. Here: the identity.
  virtual unsigned hash() const;
  // True when `other` stands for the same value. Here: when it is this very object.
  virtual bool isEqual(const RWCollectable* other) const;
};

// A wide (UTF-16) string with value semantics. Its text is never null: an empty string answers
// L"". Lengths count wchar_t units, and embedded nulls are kept. When memory runs out an
// operation leaves the string as it was.
class COLLECTIONS_API RWWString {
 public:
  // An empty string.
  RWWString();
  // A copy of the null-terminated `text`; null gives an empty string.
  RWWString(const wchar_t* text);  // NOLINT: implicit, strings are built from literals
  // The first `length` units of `text` (null text gives an empty string).
  RWWString(const wchar_t* text, size_t length);
  RWWString(const RWWString& other);
  RWWString(RWWString&& other) noexcept;
  ~RWWString();

  RWWString& operator=(const RWWString& other);
  RWWString& operator=(RWWString&& other) noexcept;
  RWWString& operator=(const wchar_t* text);

  // Appends; appending a string to itself is allowed.
  RWWString& operator+=(const RWWString& other);
  RWWString& operator+=(const wchar_t* text);
  // Appends the first `length` units of `text`.
  RWWString& append(const wchar_t* text, size_t length);

  // The null-terminated text, never null; valid until the string is changed or destroyed.
  const wchar_t* data() const;
  // Number of units, without the terminating null.
  size_t length() const;
  // True when the string has no units.
  bool isNull() const;
  // The unit at `index`, or 0 outside the string.
  wchar_t operator[](size_t index) const;

  // Ordinal comparison unit by unit: < 0, 0 or > 0 as this string sorts before, equal to or
  // after `other`; a string sorts before every longer string it begins. Null text is empty.
  int compareTo(const RWWString& other) const;
  int compareTo(const wchar_t* other) const;
  // A hash of the units; equal strings answer equal hashes.
  unsigned hash() const;

 private:
  // Replaces the text by `length` units of `text`, which may lie inside this string's own text.
  void assign(const wchar_t* text, size_t length);

  wchar_t* m_data;  // null while empty
  size_t m_length;
};

// Concatenation.
COLLECTIONS_API RWWString operator+(const RWWString& left, const RWWString& right);
COLLECTIONS_API RWWString operator+(const RWWString& left, const wchar_t* right);
// Exact equality (same length, same units) and the ordering of compareTo.
COLLECTIONS_API bool operator==(const RWWString& left, const RWWString& right);
COLLECTIONS_API bool operator==(const RWWString& left, const wchar_t* right);
COLLECTIONS_API bool operator==(const wchar_t* left, const RWWString& right);
COLLECTIONS_API bool operator!=(const RWWString& left, const RWWString& right);
COLLECTIONS_API bool operator!=(const RWWString& left, const wchar_t* right);
COLLECTIONS_API bool operator!=(const wchar_t* left, const RWWString& right);
COLLECTIONS_API bool operator<(const RWWString& left, const RWWString& right);

// The locale that number conversions are made in. Only the global one exists; its integer
// forms are those of the C locale (ASCII digits, '-' before a negative value, no grouping).
class COLLECTIONS_API RWLocale {
 public:
  // The process-wide locale; lives as long as the process.
  static const RWLocale& global();

  RWLocale(const RWLocale&) = delete;
  RWLocale& operator=(const RWLocale&) = delete;

 private:
  RWLocale() = default;
};

// A collectable wide string, used as the key name of configuration objects. Two of them are
// equal when their text is.
class COLLECTIONS_API CollectableWString : public RWCollectable, public RWWString {
 public:
  // An empty text, or a copy of `text` (null: empty), as for RWWString.
  CollectableWString();
  CollectableWString(const wchar_t* text);  // NOLINT: implicit like RWWString
  CollectableWString(const RWWString& text);  // NOLINT: implicit like RWWString
  CollectableWString(const CollectableWString& other);
  ~CollectableWString() override;

  CollectableWString& operator=(const CollectableWString& other);
  CollectableWString& operator=(const RWWString& text);
  CollectableWString& operator=(const wchar_t* text);

  RWClassID isA() const override;
  unsigned hash() const override;
  // True when `other` is a CollectableWString with the same text.
  bool isEqual(const RWCollectable* other) const override;
};

// A collectable signed 64-bit value: the identifier of an attribute, event, resource type or
// resource. Two of them are equal when their values are.
//
// Text conversions take a printf-style format with exactly one integer conversion and any
// literal text around it ("%%" stands for one '%'). The conversion is '%', an optional length
// "I64" or "ll", then one of: d (signed decimal), u (unsigned decimal of the 64 bits), x or X
// (hexadecimal of the 64 bits, lower- or upper-case). Flags, widths and precisions are not
// supported. So "%I64x" writes 26 as "1a", 0 as "0" and -1 as "ffffffffffffffff".
class COLLECTIONS_API CollectableInt64 : public RWCollectable {
 public:
  // The value 0.
  CollectableInt64();
  explicit CollectableInt64(std::int64_t value);

  // The value.
  std::int64_t value() const;
  // Replaces the value.
  void value(std::int64_t newValue);

  // The value written with `format` in `locale`. An unsupported or null format gives an empty
  // string.
  [[nodiscard]] CollectableWString convTo(const wchar_t* format, const RWLocale& locale) const;
  // Reads the value from `text` written with `format`: the literal text of the format must match
  // exactly and the number must fill the rest (hexadecimal digits of either case, leading zeros
  // and a '+' or '-' before a signed decimal are accepted). Returns 1 and replaces the value on
  // success; returns 0 and keeps the value when the text does not match, the number does not
  // fit in 64 bits, or the format is unsupported.
  int convFrom(const RWWString& text, const wchar_t* format, const RWLocale& locale);

  RWClassID isA() const override;
  unsigned hash() const override;
  // True when `other` is a CollectableInt64 with the same value.
  bool isEqual(const RWCollectable* other) const override;

 private:
  std::int64_t m_value;
};

// An ordered list of collectable pointers, kept in insertion order.
//
// Ownership: the list never destroys its objects by itself, neither in `clear`, nor in
// assignment, nor in its destructor; `clearAndDestroy` is the one operation that deletes them.
// Copying a list (copy construction or assignment) copies the pointers: the two lists hold the
// same objects, but inserting into or clearing one leaves the other as it was.
class COLLECTIONS_API RWOrdered {
 public:
  // An empty list, as RWOrdered(RWDEFAULT_CAPACITY).
  RWOrdered();
  // An empty list. It takes no storage until its first object comes; then room for `capacity`
  // objects, but for no more than a few, as most lists hold a few objects; the room doubles
  // from there.
  explicit RWOrdered(size_t capacity);
  // A list of `other`'s objects, in order. When memory runs out the list is empty.
  RWOrdered(const RWOrdered& other);
  // Drops this list's objects (without destroying them) and takes `other`'s, in order. When
  // memory runs out the list is left as it was.
  RWOrdered& operator=(const RWOrdered& other);
  // Frees the list's storage; the objects are not destroyed.
  ~RWOrdered();

  // The number of objects, and whether it is 0.
  size_t entries() const;
  bool isEmpty() const;
  // The object at 0-based `index`; null when `index` is not below entries().
  RWCollectable* operator[](size_t index) const;
  RWCollectable* at(size_t index) const;

  // Appends `item` (not copied). Returns `item`; null when `item` is null or memory ran out,
  // and then the list is unchanged.
  RWCollectable* insert(RWCollectable* item);
  // Empties the list without destroying its objects.
  void clear();
  // Deletes every object once (an object held twice is deleted once), then empties the list.
  void clearAndDestroy();
  // Exchanges the objects (and the storage) of the two lists.
  void swap(RWOrdered& other) noexcept;

 private:
  // Makes room for `capacity` objects; false when memory ran out.
  bool reserve(size_t capacity);

  RWCollectable** m_items;  // null until the first object
  size_t m_count;
  size_t m_capacity;  // room in m_items; while m_items is null, the room the first insert takes
};

// A table of collectable keys, each with a collectable value (which may be null). Keys are found
// by `hash` and `isEqual`; an equal key is stored at most once. Entries keep their insertion
// order, which `keyAt` and `valueAt` walk.
//
// Ownership is as for RWOrdered: only `clearAndDestroy` deletes keys and values; a copy of a
// table holds the same keys and values, with entries of its own.
class COLLECTIONS_API RWHashDictionary {
 public:
  // An empty table.
  RWHashDictionary();
  // A table of `other`'s entries, in order. When memory runs out the table is empty.
  RWHashDictionary(const RWHashDictionary& other);
  // Drops this table's entries (without destroying keys or values) and takes `other`'s. When
  // memory runs out the table is left as it was.
  RWHashDictionary& operator=(const RWHashDictionary& other);
  // Frees the table's storage; keys and values are not destroyed.
  ~RWHashDictionary();

  // The number of entries, and whether it is 0.
  size_t entries() const;
  bool isEmpty() const;

  // Files `value` under `key` (neither is copied). Returns `key`; null when `key` is null, an
  // equal key is already filed, or memory ran out, and then the table is unchanged.
  RWCollectable* insertKeyAndValue(RWCollectable* key, RWCollectable* value);
  // The value filed under a key equal to `key`; null when there is none (or the value is null).
  RWCollectable* findValue(const RWCollectable* key) const;
  // The stored key equal to `key`, with its value in `value`; null when there is none, and then
  // `value` is untouched.
  RWCollectable* findKeyAndValue(const RWCollectable* key, RWCollectable*& value) const;
  // Takes the entry whose key equals `key` out of the table: returns the stored key and sets
  // `value` to its value, both now the caller's. Null when there is none (`value` untouched).
  RWCollectable* removeKeyAndValue(const RWCollectable* key, RWCollectable*& value);

  // The key and the value of the entry at 0-based `index` in insertion order; null when
  // `index` is not below entries().
  RWCollectable* keyAt(size_t index) const;
  RWCollectable* valueAt(size_t index) const;

  // Empties the table without destroying keys or values.
  void clear();
  // Deletes every key and value once (an object filed twice is deleted once), then empties it.
  void clearAndDestroy();

 private:
  struct Entry {
    RWCollectable* key;
    RWCollectable* value;
    unsigned hash;
    size_t nextInBucket;  // index of the next entry of the same bucket, or RW_NPOS
  };

  // Index of the entry whose key equals `key`, or RW_NPOS.
  size_t indexOf(const RWCollectable* key, unsigned hash) const;
  // Makes room for `capacity` entries and rebuilds the buckets; false when memory ran out.
  bool reserve(size_t capacity);
  // Links every entry into its bucket again.
  void rebuildBuckets();
  // Exchanges the storage of the two tables.
  void swap(RWHashDictionary& other);

  Entry* m_entries;
  size_t m_count;
  size_t m_capacity;
  size_t* m_buckets;  // first entry of each bucket, or RW_NPOS; as many buckets as capacity
};
