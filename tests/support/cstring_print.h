// Lets GoogleTest print a CString as its text when an assertion on it fails.
#pragma once

#include <windows.h>

#include <ostream>
#include <string>

#include "framework/cstring.h"

// Found by argument-dependent look-up for CString, which lives in the global namespace.
inline void PrintTo(const CString& text, std::ostream* out) {
  const wchar_t* wide = text;
  int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string narrow(size > 0 ? size - 1 : 0, '\0');
  if (size > 1) WideCharToMultiByte(CP_UTF8, 0, wide, -1, &narrow[0], size, nullptr, nullptr);
  *out << "L\"" << narrow << "\"";
}

// The text of `text` as a std::wstring, to compare with wide strings of the test.
inline std::wstring Text(const CString& text) {
  return std::wstring(static_cast<const wchar_t*>(text));
}
