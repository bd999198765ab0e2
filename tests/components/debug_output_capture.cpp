// DebugOutputCapture: reads debug output from the exceptions OutputDebugString raises.
#include "tests/components/debug_output_capture.h"

#include <windows.h>

namespace {

// The codes of the exceptions that carry debug output: the ANSI form (raised by every Windows
// and Wine) and the wide one (raised first by newer Windows, which then raises the ANSI one for
// the same text).
const DWORD kPrintAnsi = 0x40010006;
const DWORD kPrintWide = 0x4001000A;

DebugOutputCapture* g_active;

}  // namespace

DebugOutputCapture::DebugOutputCapture() {
  g_active = this;
  m_handler = AddVectoredExceptionHandler(1, &DebugOutputCapture::OnException);
}

DebugOutputCapture::~DebugOutputCapture() {
  RemoveVectoredExceptionHandler(m_handler);
  g_active = nullptr;
}

long __stdcall DebugOutputCapture::OnException(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD* record = info->ExceptionRecord;
  if (!g_active || record->NumberParameters < 2) return EXCEPTION_CONTINUE_SEARCH;
  size_t length = static_cast<size_t>(record->ExceptionInformation[0]);  // with the null
  if (record->ExceptionCode == kPrintWide) {
    const wchar_t* text = reinterpret_cast<const wchar_t*>(record->ExceptionInformation[1]);
    g_active->m_messages.emplace_back(text, length ? length - 1 : 0);
    g_active->m_wideSeen = true;
  } else if (record->ExceptionCode == kPrintAnsi) {
    // The ANSI echo of a wide message was noted already.
    if (g_active->m_wideSeen) {
      g_active->m_wideSeen = false;
      return EXCEPTION_CONTINUE_SEARCH;
    }
    const char* text = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
    int chars = length > 1 ? static_cast<int>(length - 1) : 0;
    std::wstring wide(static_cast<size_t>(chars), L'\0');
    int made = MultiByteToWideChar(CP_ACP, 0, text, chars, &wide[0], chars);
    wide.resize(made > 0 ? static_cast<size_t>(made) : 0);
    g_active->m_messages.push_back(wide);
  }
  return EXCEPTION_CONTINUE_SEARCH;
}
