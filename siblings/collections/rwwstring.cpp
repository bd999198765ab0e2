// RWWString's storage, editing and comparison.
#include "iface/collections.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

// A null pointer counts as empty text.
size_t LengthOf(const wchar_t* text) { return text ? wcslen(text) : 0; }

// Ordinal comparison of two unit ranges; a range sorts before every longer one it begins.
int CompareUnits(const wchar_t* left, size_t leftLength, const wchar_t* right,
                 size_t rightLength) {
  size_t common = leftLength < rightLength ? leftLength : rightLength;
  for (size_t i = 0; i < common; ++i) {
    // The first differing unit decides by its numeric value, without locale or case rules: 'Z'
    // (90) sorts before 'a' (97).
    if (left[i] != right[i]) return left[i] < right[i] ? -1 : 1;
  }
  if (leftLength == rightLength) return 0;
  return leftLength < rightLength ? -1 : 1;
}

// A heap copy of `length` units of `text` followed by a null, or null when memory ran out.
wchar_t* Duplicate(const wchar_t* text, size_t length) {
  wchar_t* copy = static_cast<wchar_t*>(malloc((length + 1) * sizeof(wchar_t)));
  if (!copy) return nullptr;
  // With a length of 0 `text` is not read, and the copy holds just the null.
  if (length) memcpy(copy, text, length * sizeof(wchar_t));
  copy[length] = L'\0';
  return copy;
}

}  // namespace

// Empty text is held as a null m_data with length 0; data() stands in L"" for it, so callers need
// no null check.
RWWString::RWWString() : m_data(nullptr), m_length(0) {}

RWWString::RWWString(const wchar_t* text) : m_data(nullptr), m_length(0) {
  assign(text, LengthOf(text));
}

// Takes exactly `length` units, including any null characters among them.
RWWString::RWWString(const wchar_t* text, size_t length) : m_data(nullptr), m_length(0) {
  if (text) assign(text, length);
}

RWWString::RWWString(const RWWString& other) : m_data(nullptr), m_length(0) {
  assign(other.data(), other.m_length);
}

RWWString::RWWString(RWWString&& other) noexcept
    : m_data(other.m_data), m_length(other.m_length) {
  // The source gives up the block, otherwise both destructors would free it.
  other.m_data = nullptr;
  other.m_length = 0;
}

RWWString::~RWWString() { free(m_data); }

RWWString& RWWString::operator=(const RWWString& other) {
  if (this != &other) assign(other.data(), other.m_length);
  return *this;
}

RWWString& RWWString::operator=(RWWString&& other) noexcept {
  // Without this test a self-move would free the text and then lose it.
  if (this == &other) return *this;
  free(m_data);
  m_data = other.m_data;
  m_length = other.m_length;
  other.m_data = nullptr;
  other.m_length = 0;
  return *this;
}

RWWString& RWWString::operator=(const wchar_t* text) {
  assign(text ? text : L"", LengthOf(text));
  return *this;
}

RWWString& RWWString::operator+=(const RWWString& other) {
  return append(other.data(), other.m_length);
}

RWWString& RWWString::operator+=(const wchar_t* text) {
  return append(text ? text : L"", LengthOf(text));
}

// Each call allocates a block of the exact new size and copies the old text into it, so building a
// long string unit by unit costs quadratic time. If the allocation fails, the string stays as it
// was.
RWWString& RWWString::append(const wchar_t* text, size_t length) {
  if (!text || length == 0) return *this;
  // `text` may be this string's own text, so it is copied before the old text is freed.
  wchar_t* joined = static_cast<wchar_t*>(malloc((m_length + length + 1) * sizeof(wchar_t)));
  if (!joined) return *this;
  if (m_length) memcpy(joined, m_data, m_length * sizeof(wchar_t));
  memcpy(joined + m_length, text, length * sizeof(wchar_t));
  joined[m_length + length] = L'\0';
  free(m_data);
  m_data = joined;
  m_length += length;
  return *this;
}

// The pointer holds only until the string is next changed or destroyed.
const wchar_t* RWWString::data() const { return m_data ? m_data : L""; }

size_t RWWString::length() const { return m_length; }

// Tests the length, so it is true for every empty string, whether made from null or from L"".
bool RWWString::isNull() const { return m_length == 0; }

// An index at or past the end gives a null character, which also keeps an empty string's null
// m_data from being read.
wchar_t RWWString::operator[](size_t index) const {
  return index < m_length ? m_data[index] : L'\0';
}

int RWWString::compareTo(const RWWString& other) const {
  return CompareUnits(data(), m_length, other.data(), other.m_length);
}

// The length of `other` ends at its first null, while this string counts all its units: one
// holding "a", a null and "b" compares greater than L"a".
int RWWString::compareTo(const wchar_t* other) const {
  return CompareUnits(data(), m_length, other ? other : L"", LengthOf(other));
}

// Equal strings hash alike, as a hash table needs. The multiplication wraps around in unsigned
// arithmetic, and empty text gives the starting value.
unsigned RWWString::hash() const {
  // FNV-1a over the units.
  unsigned h = 2166136261u;
  for (size_t i = 0; i < m_length; ++i) {
    h ^= static_cast<unsigned>(m_data[i]);
    h *= 16777619u;
  }
  return h;
}

// The new copy is made before the old block is freed, so `text` may point into this string, and a
// failed allocation keeps the old text.
void RWWString::assign(const wchar_t* text, size_t length) {
  // Empty text takes no block, which keeps the rule that an empty string has a null m_data.
  if (length == 0) {
    free(m_data);
    m_data = nullptr;
    m_length = 0;
    return;
  }
  wchar_t* copy = Duplicate(text, length);
  if (!copy) return;
  free(m_data);
  m_data = copy;
  m_length = length;
}

RWWString operator+(const RWWString& left, const RWWString& right) {
  RWWString result(left);
  result += right;
  return result;
}

RWWString operator+(const RWWString& left, const wchar_t* right) {
  RWWString result(left);
  result += right;
  return result;
}

bool operator==(const RWWString& left, const RWWString& right) {
  return left.compareTo(right) == 0;
}
bool operator==(const RWWString& left, const wchar_t* right) { return left.compareTo(right) == 0; }
// Equality does not depend on the order of the sides, so they are swapped to use the member
// comparison.
bool operator==(const wchar_t* left, const RWWString& right) { return right.compareTo(left) == 0; }
bool operator!=(const RWWString& left, const RWWString& right) { return !(left == right); }
bool operator!=(const RWWString& left, const wchar_t* right) { return !(left == right); }
bool operator!=(const wchar_t* left, const RWWString& right) { return !(left == right); }
// Orders by unit values, consistent with operator==: exactly one of a < b, b < a and a == b holds.
bool operator<(const RWWString& left, const RWWString& right) {
  return left.compareTo(right) < 0;
}
