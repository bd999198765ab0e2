// SystemLog: events turned into message-table text and appended to the event log file.
#include "iface/system_log.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "common/rw_text.h"
#include "common/win32_owners.h"
#include "iface/services.h"

namespace {

// Turns each event into one tab-separated line and appends it as UTF-8 to a file below the root
// path. WriteMessage picks the module whose message table holds the text, collects its variadic
// arguments as insertion strings, formats the message and joins the escaped fields into a record
// for AppendLine. It answers 0 once the whole line is written, and 1 for an unknown format letter,
// an empty root path or a failed write. The file is opened and closed again for each record; the
// object itself keeps just its copy of the source name.
constexpr unsigned long kMessageNumberMask = 0xFFF;
constexpr size_t kMaxInsertions = 99;  // %1 .. %99

// Strips folder and extension, so "C:\app\svc.exe" gives "svc". GetModuleFileNameW answers 0 on
// failure and MAX_PATH when it had to cut the path; both give an empty name. A null module stands
// for the executable of the process.
std::wstring ModuleName(HMODULE module) {
  wchar_t path[MAX_PATH] = L"";
  DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  std::wstring name(path, length < MAX_PATH ? length : 0);
  size_t slash = name.find_last_of(L"\\/");
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.erase(dot);
  return name;
}

// The message `number` of `module` with `insertions`, or empty when there is none.
std::wstring FormatFromModule(HMODULE module, unsigned long number,
                              const std::vector<std::wstring>& insertions) {
  // FormatMessageW takes a null module as the executable of the process, so without this test a
  // failed module lookup could yield another program's text.
  if (!module) return std::wstring();
  std::vector<DWORD_PTR> arguments;
  for (const std::wstring& text : insertions) {
    // The array borrows the characters of `insertions`, which must stay unchanged until
    // FormatMessageW returns.
    arguments.push_back(reinterpret_cast<DWORD_PTR>(text.c_str()));
  }
  const DWORD flags = FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ARGUMENT_ARRAY |
                      FORMAT_MESSAGE_ALLOCATE_BUFFER;
  // US English is tried first; language 0 then lets the system search its own order of languages.
  const DWORD languages[] = {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), 0};
  for (DWORD language : languages) {
    wchar_t* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument is really the address of a pointer,
    // hence the cast. The system allocates the text, and `owned` frees it after the returned
    // string has copied it.
    DWORD length = FormatMessageW(flags, module, number, language,
                                  reinterpret_cast<wchar_t*>(&text), 0,
                                  reinterpret_cast<va_list*>(arguments.data()));
    if (length == 0) continue;
    zq::UniqueLocalMemory owned(text);
    return std::wstring(text, length);
  }
  return std::wstring();
}

// Keeps tabs and line ends inside a field from being taken for separators. The backslash is
// doubled too, so that a real tab (written \t) and a typed backslash with a t (written \\t) stay
// distinct.
void AppendEscaped(std::wstring& out, const std::wstring& text) {
  for (wchar_t c : text) {
    switch (c) {
      case L'\\': out += L"\\\\"; break;
      case L'\t': out += L"\\t"; break;
      case L'\r': out += L"\\r"; break;
      case L'\n': out += L"\\n"; break;
      default: out += c;
    }
  }
}

std::wstring Widened(const char* text) {
  std::wstring wide;
  // Each byte becomes one character of the same value, with no code page involved. The mask undoes
  // sign extension: byte 0xE9 gives 0x00E9, not 0xFFE9.
  for (const char* c = text ? text : ""; *c; ++c) wide += static_cast<wchar_t>(*c & 0xFF);
  return wide;
}

int AppendLine(const std::wstring& path, const std::wstring& line) {
  // The first call only measures and the second fills the buffer. As the length is passed
  // explicitly, no terminating null is counted or written.
  int size = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr,
                                 0, nullptr, nullptr);
  std::string bytes(size > 0 ? size : 0, '\0');
  if (size > 0) {
    WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), &bytes[0], size,
                        nullptr, nullptr);
  }
  // Append access alone makes the write land at the end of the file, whatever its size. Sharing
  // only reads means that another writer's open fails while this handle is held.
  zq::UniqueFile file(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return 1;
  DWORD written = 0;
  if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
      written != bytes.size()) {
    return 1;
  }
  return 0;
}

}  // namespace

SystemLog::SystemLog(const wchar_t* source) : m_source(source ? _wcsdup(source) : nullptr) {}

SystemLog::~SystemLog() { free(m_source); }

int SystemLog::WriteMessage(unsigned long code, int severity, const char* file, int line,
                            long value, const char* format, ...) {
  HMODULE module = nullptr;
  if (m_source) {
    module = GetModuleHandleW(m_source);
  } else {
    // Without a source name, the module that contains the caller's return address supplies the
    // messages. Its reference count is left alone, so nothing has to be released.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCWSTR>(__builtin_return_address(0)), &module);
  }

  std::vector<std::wstring> insertions;
  va_list arguments;
  va_start(arguments, format);
  bool known = true;
  // Each letter tells the type of the next argument: "sd" reads a wide string, then an int. An
  // unknown letter ends the loop, since the arguments after it could not be read with the right
  // type.
  for (const char* letter = format ? format : ""; *letter && known; ++letter) {
    if (insertions.size() == kMaxInsertions) {
      known = false;
    } else if (*letter == 's') {
      const wchar_t* text = va_arg(arguments, const wchar_t*);
      insertions.emplace_back(text ? text : L"");
    } else if (*letter == 'd') {
      insertions.push_back(std::to_wstring(va_arg(arguments, int)));
    } else {
      known = false;
    }
  }
  va_end(arguments);
  if (!known) return 1;

  RWWString root;
  GetRootPath(root);
  std::wstring path = zq::FromRW(root);
  if (path.empty()) return 1;
  if (path.back() != L'\\' && path.back() != L'/') path += L'\\';
  path += SV_EVENT_LOG_FILE;

  // Only the low 12 bits select the message: code C0001005 looks up number 5. The record still
  // shows the full code.
  std::wstring text = FormatFromModule(module, code & kMessageNumberMask, insertions);
  if (text.empty()) {
    wchar_t missing[32];
    swprintf(missing, 32, L"message %08lX", code);
    text = missing;
    for (const std::wstring& insertion : insertions) text += L" " + insertion;
  }

  SYSTEMTIME now;
  GetLocalTime(&now);
  wchar_t head[96];
  swprintf(head, 96, L"%04u-%02u-%02u %02u:%02u:%02u\t", now.wYear, now.wMonth, now.wDay,
           now.wHour, now.wMinute, now.wSecond);
  std::wstring record = head;
  AppendEscaped(record, m_source ? std::wstring(m_source) : ModuleName(module));
  wchar_t fields[160];
  swprintf(fields, 160, L"\t%08lX\t%d\t", code, severity);
  record += fields;
  AppendEscaped(record, Widened(file) + L":" + std::to_wstring(line));
  record += L"\t" + std::to_wstring(value) + L"\t";
  AppendEscaped(record, text);
  record += L"\r\n";
  return AppendLine(path, record);
}
