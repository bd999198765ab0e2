// CString: the framework's wide (UTF-16) string value, passed by value between all modules.
#pragma once

#include <windows.h>

#include <cstdarg>

#include "framework/framework_export.h"

// A wide string with value semantics. Its only member is one pointer to its null-terminated text
// (on the heap, or a shared "" while empty), so copies travel by value across module boundaries
// and every operation that allocates or frees runs inside the framework DLL. A copy shares its
// source's text until either of them changes (a counted share, safe across threads), so the
// many copies of one name that a loaded store holds cost one text. Positions and lengths are counts of wchar_t; arguments
// out of range are clamped rather than faulting, as the framework's users expect.
class FRAMEWORK_API CString {
 public:
  // An empty string.
  CString();
  // A copy of the null-terminated `text`; null gives an empty string.
  CString(const wchar_t* text);  // NOLINT: implicit like the framework's own string
  // The first `length` characters of `text` (null or a length <= 0 give an empty string).
  CString(const wchar_t* text, int length);
  // `count` copies of `ch` (count <= 0 gives an empty string).
  explicit CString(wchar_t ch, int count = 1);
  CString(const CString& other);
  CString(CString&& other) noexcept;
  ~CString();

  CString& operator=(const CString& other);
  CString& operator=(CString&& other) noexcept;
  CString& operator=(const wchar_t* text);
  CString& operator=(wchar_t ch);

  // Appends; appending a string to itself is allowed.
  CString& operator+=(const CString& other);
  CString& operator+=(const wchar_t* text);
  CString& operator+=(wchar_t ch);

  // Number of characters, without the terminating null.
  int GetLength() const;
  // TRUE when the string has no characters.
  BOOL IsEmpty() const;
  // Makes the string empty and frees its text.
  void Empty();
  // The character at `index`; 0 when `index` is outside 0..GetLength()-1.
  wchar_t GetAt(int index) const;
  wchar_t operator[](int index) const;
  // Replaces the character at `index`; does nothing when `index` is out of range.
  void SetAt(int index, wchar_t ch);

  // Ordinal comparison of the code units: < 0, 0 or > 0 as this string sorts before, equal to,
  // or after `text` (null compares as empty).
  int Compare(const wchar_t* text) const;
  // Case-insensitive comparison through the C runtime's _wcsicmp: < 0, 0 or > 0.
  int CompareNoCase(const wchar_t* text) const;

  // Index of the first `ch` at or after `start`, or -1 (also for a start outside the string).
  int Find(wchar_t ch, int start = 0) const;
  // Index of the first occurrence of `text` at or after `start`, or -1. An empty `text` is
  // found at `start` when start lies within 0..GetLength().
  int Find(const wchar_t* text, int start = 0) const;

  // Index of the last `ch`, or -1.
  int ReverseFind(wchar_t ch) const;

  // The first `count` characters (all of them when count exceeds the length; empty if <= 0).
  CString Left(int count) const;
  // Everything from `first` on (a negative first counts as 0; past the end gives empty).
  CString Mid(int first) const;
  // Up to `count` characters from `first` on, clamped to the string.
  CString Mid(int first, int count) const;
  // The last `count` characters, clamped to the string.
  CString Right(int count) const;

  // Replaces the contents with the C runtime's wide printf formatting of the arguments ("%s" is a
  // wide string, "%I64x" a 64-bit value). An argument may be this string's own text. A format
  // the runtime rejects leaves the string empty. Pass CString arguments as (const wchar_t*): the
  // compiler would hand '...' a pointer to a copy, so the build rejects a CString there.
  void Format(const wchar_t* format, ...);
  void FormatV(const wchar_t* format, va_list args);

  // Loads string resource `id` from the current resource module, else from the first module of
  // the extension-module chain that has it. Non-zero on success; on failure (no such string,
  // or an empty one) the string is left unchanged and 0 is returned.
  BOOL LoadString(UINT id);

  // A writable buffer of at least `minLength` characters plus a terminating null, holding the
  // current text, not shared with any copy. Call ReleaseBuffer after writing and before any
  // other operation.
  wchar_t* GetBuffer(int minLength);
  // Ends a GetBuffer: the new length is `newLength`, or the text up to the first null when -1.
  void ReleaseBuffer(int newLength = -1);

  // The null-terminated text; valid until the string is next changed or destroyed.
  operator const wchar_t*() const;

 private:
  // Room for `capacity` characters plus the null; keeps the first `keep` characters.
  void Reserve(int capacity, int keep);
  void Assign(const wchar_t* text, int length);
  void Append(const wchar_t* text, int length);
  void SetLength(int length);

  wchar_t* m_pchData;  // never null
};

// Concatenations.
FRAMEWORK_API CString operator+(const CString& left, const CString& right);
FRAMEWORK_API CString operator+(const CString& left, const wchar_t* right);
FRAMEWORK_API CString operator+(const wchar_t* left, const CString& right);
FRAMEWORK_API CString operator+(const CString& left, wchar_t right);
FRAMEWORK_API CString operator+(wchar_t left, const CString& right);

// Exact (ordinal) equality and ordering, as Compare.
FRAMEWORK_API bool operator==(const CString& left, const CString& right);
FRAMEWORK_API bool operator==(const CString& left, const wchar_t* right);
FRAMEWORK_API bool operator==(const wchar_t* left, const CString& right);
FRAMEWORK_API bool operator!=(const CString& left, const CString& right);
FRAMEWORK_API bool operator!=(const CString& left, const wchar_t* right);
FRAMEWORK_API bool operator!=(const wchar_t* left, const CString& right);
FRAMEWORK_API bool operator<(const CString& left, const CString& right);
FRAMEWORK_API bool operator<(const CString& left, const wchar_t* right);
FRAMEWORK_API bool operator<(const wchar_t* left, const CString& right);
