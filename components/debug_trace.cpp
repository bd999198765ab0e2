// DebugTrace: silent in production, OutputDebugStringW in the diagnostic build.
#include "components/debug_trace.h"

#ifdef ZQ_DIAGNOSTICS

#include <windows.h>

#include <cstdarg>
#include <cwchar>

void DebugTrace(const wchar_t* format, ...) {
  if (!format) return;
  // Room for a tag, a path and a library path at their registry and MAX_PATH limits; a longer
  // message is cut rather than dropped.
  wchar_t text[2048];
  va_list args;
  va_start(args, format);
  _vsnwprintf(text, sizeof text / sizeof text[0] - 1, format, args);
  va_end(args);
  text[sizeof text / sizeof text[0] - 1] = L'\0';
  OutputDebugStringW(text);
}

#else

void DebugTrace(const wchar_t*, ...) {}

#endif
