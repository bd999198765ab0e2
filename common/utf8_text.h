// Conversions between the wide text of the API and the UTF-8 text of the JSON files.
#pragma once

#include <windows.h>

#include <string>

#include "common/win32_owners.h"

namespace zq {

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
inline std::string ToUtf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                 0, nullptr, nullptr);
  if (size <= 0) return std::string();
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], size,
                      nullptr, nullptr);
  return out;
}

// UTF-8 to UTF-16. Returns false (and leaves `out` untouched) for text that is not UTF-8.
inline bool FromUtf8(const std::string& text, std::wstring& out) {
  if (text.empty()) {
    out.clear();
    return true;
  }
  int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                 static_cast<int>(text.size()), nullptr, 0);
  if (size <= 0) return false;
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                      &wide[0], size);
  out.swap(wide);
  return true;
}

// True when the `length` units at `text` come back from ToUtf8 and FromUtf8 as they were: when
// every surrogate is paired. Checked without converting, as a save does for every name it holds.
inline bool ReadsBackFromUtf8(const wchar_t* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    const unsigned unit = static_cast<unsigned>(text[i]);
    if (unit < 0xD800 || unit >= 0xE000) continue;
    const bool paired = unit < 0xDC00 && i + 1 < length &&
                        static_cast<unsigned>(text[i + 1]) >= 0xDC00 &&
                        static_cast<unsigned>(text[i + 1]) < 0xE000;
    if (!paired) return false;
    ++i;
  }
  return true;
}

// Reads a whole file. Returns ERROR_SUCCESS, or the Win32 error (ERROR_FILE_NOT_FOUND,
// ERROR_PATH_NOT_FOUND for a file that is not there). The file is open, with every kind of
// sharing, only while it is read: a writer waits for no reader to close it before replacing it.
inline DWORD ReadWholeFile(const std::wstring& path, std::string& bytes) {
  UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return GetLastError();
  std::string data;
  // One block of the file's size, rather than one that doubles as the text comes in.
  LARGE_INTEGER size;
  if (GetFileSizeEx(file.get(), &size) && size.QuadPart < 0x7fffffff) {
    data.reserve(static_cast<size_t>(size.QuadPart));
  }
  char chunk[65536];
  DWORD got = 0;
  DWORD error = ERROR_SUCCESS;
  for (;;) {
    if (!ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr)) {
      error = GetLastError();
      break;
    }
    if (got == 0) break;
    data.append(chunk, got);
  }
  if (error == ERROR_SUCCESS) bytes.swap(data);
  return error;
}

}  // namespace zq
