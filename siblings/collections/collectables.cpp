// The collectable base, the collectable string and integer, and the global locale.
#include "iface/collections.h"

#include "siblings/collections/int64_text.h"

// Gives wide strings and 64-bit integers a common base with class ids, hashes and equality. The
// base hashes and compares by address, while the string and the integer override both to go by
// value. A change to one of the pair must keep the other in step, since hashed lookup needs equal
// objects to hash alike. Integer text conversion is delegated to int64_text, and the locale
// argument is ignored.
RWCollectable::~RWCollectable() = default;

RWClassID RWCollectable::isA() const { return kRWCollectableID; }

unsigned RWCollectable::hash() const {
  // The low three address bits are the same for all objects aligned to eight bytes, so they are
  // shifted out before the value is narrowed.
  return static_cast<unsigned>(reinterpret_cast<uintptr_t>(this) >> 3);
}

bool RWCollectable::isEqual(const RWCollectable* other) const { return other == this; }

const RWLocale& RWLocale::global() {
  // Constructed on the first call and shared by every later one.
  static const RWLocale locale;
  return locale;
}

CollectableWString::CollectableWString() = default;
CollectableWString::CollectableWString(const wchar_t* text) : RWWString(text) {}
CollectableWString::CollectableWString(const RWWString& text) : RWWString(text) {}
CollectableWString::CollectableWString(const CollectableWString& other)
    : RWCollectable(other), RWWString(other) {}
CollectableWString::~CollectableWString() = default;

CollectableWString& CollectableWString::operator=(const CollectableWString& other) {
  RWWString::operator=(other);
  return *this;
}

CollectableWString& CollectableWString::operator=(const RWWString& text) {
  RWWString::operator=(text);
  return *this;
}

CollectableWString& CollectableWString::operator=(const wchar_t* text) {
  RWWString::operator=(text);
  return *this;
}

RWClassID CollectableWString::isA() const { return kCollectableWStringID; }

unsigned CollectableWString::hash() const { return RWWString::hash(); }

bool CollectableWString::isEqual(const RWCollectable* other) const {
  // The id must be tested before the static_cast, which checks nothing at run time.
  if (!other || other->isA() != kCollectableWStringID) return false;
  return compareTo(*static_cast<const CollectableWString*>(other)) == 0;
}

CollectableInt64::CollectableInt64() : m_value(0) {}
CollectableInt64::CollectableInt64(std::int64_t value) : m_value(value) {}

std::int64_t CollectableInt64::value() const { return m_value; }
void CollectableInt64::value(std::int64_t newValue) { m_value = newValue; }

CollectableWString CollectableInt64::convTo(const wchar_t* format, const RWLocale&) const {
  // The only locale has the C locale's integer forms, so the text does not depend on it.
  CollectableWString text;
  int64_text::Write(m_value, format, text);
  return text;
}

int CollectableInt64::convFrom(const RWWString& text, const wchar_t* format, const RWLocale&) {
  return int64_text::Read(text.data(), text.length(), format, m_value);
}

RWClassID CollectableInt64::isA() const { return kCollectableInt64ID; }

unsigned CollectableInt64::hash() const {
  std::uint64_t bits = static_cast<std::uint64_t>(m_value);
  // Folds the high half into the low one: 0x100000002 gives 2 ^ 1 = 3, where truncation alone
  // would give 2.
  return static_cast<unsigned>(bits ^ (bits >> 32));
}

bool CollectableInt64::isEqual(const RWCollectable* other) const {
  if (!other || other->isA() != kCollectableInt64ID) return false;
  return static_cast<const CollectableInt64*>(other)->m_value == m_value;
}
