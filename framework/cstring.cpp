// CString's storage, editing, comparison, formatting and string-resource loading.
#include "framework/cstring.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "framework/resource_module_internal.h"

namespace {

// Lives just before the characters that m_pchData points at. Copies of a string share its
// text and count themselves in `refs`; a string about to change its text takes a text of its
// own first when another string shares it.
struct Header {
  volatile LONG refs;
  int length;
  int capacity;
};

Header* HeaderOf(wchar_t* data) { return reinterpret_cast<Header*>(data) - 1; }

int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

int LengthOf(const wchar_t* text) { return text ? static_cast<int>(wcslen(text)) : 0; }

// The text of every empty string: never written, never freed.
struct EmptyBlock {
  Header header;
  wchar_t text[1];
} g_empty = {{0, 0, 0}, {L'\0'}};

wchar_t* EmptyText() { return g_empty.text; }

// True when `data` is a heap text that another string shares too.
bool IsShared(wchar_t* data) { return data != EmptyText() && HeaderOf(data)->refs > 1; }

// `data` with one more string sharing it.
wchar_t* Share(wchar_t* data) {
  if (data != EmptyText()) InterlockedIncrement(&HeaderOf(data)->refs);
  return data;
}

// Drops one string's share of `data`; the last one frees it.
void Release(wchar_t* data) {
  if (data != EmptyText() && InterlockedDecrement(&HeaderOf(data)->refs) == 0) {
    free(HeaderOf(data));
  }
}

}  // namespace

CString::CString() : m_pchData(EmptyText()) {}

CString::CString(const wchar_t* text) : m_pchData(EmptyText()) { Assign(text, LengthOf(text)); }

CString::CString(const wchar_t* text, int length) : m_pchData(EmptyText()) {
  if (text && length > 0) Assign(text, length);
}

CString::CString(wchar_t ch, int count) : m_pchData(EmptyText()) {
  if (count <= 0) return;
  Reserve(count, 0);
  for (int i = 0; i < count; ++i) m_pchData[i] = ch;
  SetLength(count);
}

CString::CString(const CString& other) : m_pchData(Share(other.m_pchData)) {}

CString::CString(CString&& other) noexcept : m_pchData(other.m_pchData) {
  other.m_pchData = EmptyText();
}

CString::~CString() { Empty(); }

CString& CString::operator=(const CString& other) {
  wchar_t* shared = Share(other.m_pchData);
  Release(m_pchData);
  m_pchData = shared;
  return *this;
}

CString& CString::operator=(CString&& other) noexcept {
  if (this != &other) {
    Empty();
    m_pchData = other.m_pchData;
    other.m_pchData = EmptyText();
  }
  return *this;
}

CString& CString::operator=(const wchar_t* text) {
  Assign(text, LengthOf(text));
  return *this;
}

CString& CString::operator=(wchar_t ch) {
  Assign(&ch, 1);
  return *this;
}

CString& CString::operator+=(const CString& other) {
  Append(other.m_pchData, other.GetLength());
  return *this;
}

CString& CString::operator+=(const wchar_t* text) {
  Append(text, LengthOf(text));
  return *this;
}

CString& CString::operator+=(wchar_t ch) {
  Append(&ch, 1);
  return *this;
}

int CString::GetLength() const { return HeaderOf(m_pchData)->length; }

BOOL CString::IsEmpty() const { return GetLength() == 0; }

void CString::Empty() {
  Release(m_pchData);
  m_pchData = EmptyText();
}

wchar_t CString::GetAt(int index) const {
  return index >= 0 && index < GetLength() ? m_pchData[index] : L'\0';
}

wchar_t CString::operator[](int index) const { return GetAt(index); }

void CString::SetAt(int index, wchar_t ch) {
  if (index < 0 || index >= GetLength()) return;
  if (IsShared(m_pchData)) Reserve(GetLength(), GetLength());
  m_pchData[index] = ch;
}

int CString::Compare(const wchar_t* text) const {
  return wcscmp(*this, text ? text : L"");
}

int CString::CompareNoCase(const wchar_t* text) const {
  return _wcsicmp(*this, text ? text : L"");
}

int CString::Find(wchar_t ch, int start) const {
  if (start < 0 || start >= GetLength()) return -1;
  const wchar_t* hit = wcschr(m_pchData + start, ch);
  return hit && ch != L'\0' ? static_cast<int>(hit - m_pchData) : -1;
}

int CString::Find(const wchar_t* text, int start) const {
  if (start < 0 || start > GetLength()) return -1;
  if (!text || !*text) return start;  // decided here: runtimes differ on an empty needle
  const wchar_t* hit = wcsstr(m_pchData + start, text);
  return hit ? static_cast<int>(hit - m_pchData) : -1;
}

int CString::ReverseFind(wchar_t ch) const {
  const wchar_t* hit = ch != L'\0' ? wcsrchr(*this, ch) : nullptr;
  return hit ? static_cast<int>(hit - m_pchData) : -1;
}

CString CString::Left(int count) const {
  return CString(m_pchData, Clamp(count, 0, GetLength()));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  first = Clamp(first, 0, GetLength());
  count = Clamp(count, 0, GetLength() - first);
  return count ? CString(m_pchData + first, count) : CString();
}

CString CString::Right(int count) const {
  count = Clamp(count, 0, GetLength());
  return count ? CString(m_pchData + GetLength() - count, count) : CString();
}

void CString::Format(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::FormatV(const wchar_t* format, va_list args) {
  // Formatted into a fresh string first: an argument may point at this string's own text.
  CString result;
  if (format) {
    va_list counting;
    va_copy(counting, args);
    int length = _vscwprintf(format, counting);
    va_end(counting);
    if (length > 0) {
      _vsnwprintf(result.GetBuffer(length), length + 1, format, args);
      result.ReleaseBuffer(length);
    }
  }
  *this = static_cast<CString&&>(result);
}

BOOL CString::LoadString(UINT id) {
  const wchar_t* text = nullptr;
  int length = 0;
  // With a zero buffer size the loader hands out a pointer into the read-only resource itself.
  auto hasString = [&](HINSTANCE module) {
    length = ::LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 && text != nullptr;
  };
  if (!framework_internal::FindResourceModule(hasString)) return FALSE;
  Assign(text, length);
  return TRUE;
}

wchar_t* CString::GetBuffer(int minLength) {
  int length = GetLength();
  if (minLength < length) minLength = length;
  if (m_pchData == EmptyText() || IsShared(m_pchData) ||
      HeaderOf(m_pchData)->capacity < minLength) {
    Reserve(minLength, length);
  }
  return m_pchData;
}

void CString::ReleaseBuffer(int newLength) {
  if (m_pchData == EmptyText()) return;
  int capacity = HeaderOf(m_pchData)->capacity;
  if (newLength < 0) newLength = static_cast<int>(wcsnlen(m_pchData, capacity));
  SetLength(Clamp(newLength, 0, capacity));
}

CString::operator const wchar_t*() const { return m_pchData; }

void CString::Reserve(int capacity, int keep) {
  auto* header = static_cast<Header*>(malloc(sizeof(Header) + (capacity + 1) * sizeof(wchar_t)));
  if (!header) abort();  // out of memory: nothing sensible is left to do
  header->refs = 1;
  header->capacity = capacity;
  auto* data = reinterpret_cast<wchar_t*>(header + 1);
  if (keep > 0) memcpy(data, m_pchData, keep * sizeof(wchar_t));
  Empty();
  m_pchData = data;
  SetLength(keep);
}

void CString::Assign(const wchar_t* text, int length) {
  if (length <= 0) {
    Empty();
    return;
  }
  if (IsShared(m_pchData) || HeaderOf(m_pchData)->capacity < length) {
    // A text of our own; `text` may lie in the old one, which stays alive until it is copied.
    wchar_t* old = Share(m_pchData);
    Reserve(length, 0);
    memcpy(m_pchData, text, length * sizeof(wchar_t));
    SetLength(length);
    Release(old);
    return;
  }
  // memmove: `text` may be a piece of our own text.
  memmove(m_pchData, text, length * sizeof(wchar_t));
  SetLength(length);
}

void CString::Append(const wchar_t* text, int length) {
  if (length <= 0) return;
  int oldLength = GetLength();
  if (IsShared(m_pchData) || HeaderOf(m_pchData)->capacity < oldLength + length) {
    // The old text stays alive until it is copied: `text` may lie in it.
    wchar_t* old = Share(m_pchData);
    Reserve((oldLength + length) * 3 / 2, oldLength);
    memcpy(m_pchData + oldLength, text, length * sizeof(wchar_t));
    Release(old);
  } else {
    memmove(m_pchData + oldLength, text, length * sizeof(wchar_t));
  }
  SetLength(oldLength + length);
}

void CString::SetLength(int length) {
  HeaderOf(m_pchData)->length = length;
  m_pchData[length] = L'\0';
}

CString operator+(const CString& left, const CString& right) {
  CString result(left);
  result += right;
  return result;
}

CString operator+(const CString& left, const wchar_t* right) {
  CString result(left);
  result += right;
  return result;
}

CString operator+(const wchar_t* left, const CString& right) {
  CString result(left);
  result += right;
  return result;
}

CString operator+(const CString& left, wchar_t right) {
  CString result(left);
  result += right;
  return result;
}

CString operator+(wchar_t left, const CString& right) {
  CString result(left);
  result += right;
  return result;
}

bool operator==(const CString& left, const CString& right) { return left.Compare(right) == 0; }
bool operator==(const CString& left, const wchar_t* right) { return left.Compare(right) == 0; }
bool operator==(const wchar_t* left, const CString& right) { return right.Compare(left) == 0; }
bool operator!=(const CString& left, const CString& right) { return left.Compare(right) != 0; }
bool operator!=(const CString& left, const wchar_t* right) { return left.Compare(right) != 0; }
bool operator!=(const wchar_t* left, const CString& right) { return right.Compare(left) != 0; }
bool operator<(const CString& left, const CString& right) { return left.Compare(right) < 0; }
bool operator<(const CString& left, const wchar_t* right) { return left.Compare(right) < 0; }
bool operator<(const wchar_t* left, const CString& right) { return right.Compare(left) > 0; }
