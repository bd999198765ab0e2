// Terminal output of the host, UTF-8 whatever the console's code page.
#include "host/console.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// The format is run twice, first to measure and then to write. Measuring uses up a va_list, hence
// the copy. An empty result or a formatting error writes nothing.
void PrintList(FILE* stream, const wchar_t* format, va_list args) {
  va_list counting;
  va_copy(counting, args);
  int length = _vscwprintf(format, counting);
  va_end(counting);
  if (length <= 0) return;
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  _vsnwprintf(&text[0], text.size(), format, args);
  text.resize(static_cast<size_t>(length));

  // Measured first because UTF-8 may need more bytes than there are wide characters: "é" is one
  // character but two bytes.
  int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), length, &utf8[0], bytes, nullptr, nullptr);
  fwrite(utf8.data(), 1, utf8.size(), stream);
  fflush(stream);
}

}  // namespace

void Print(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  PrintList(stdout, format, args);
  va_end(args);
}

void PrintTo(FILE* stream, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  PrintList(stream, format, args);
  va_end(args);
}
