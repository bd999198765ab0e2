// The system-utilities library's log: events with a message code, turned into the text of a
// message-table entry and appended to the installation's event log file.
#pragma once

#include "iface/services_export.h"

// The event log file, in the installation's root path (GetRootPath).
#define SV_EVENT_LOG_FILE L"events.log"

// Severities of an event.
constexpr int SV_SEVERITY_INFO = 1;
constexpr int SV_SEVERITY_WARNING = 2;
constexpr int SV_SEVERITY_ERROR = 3;

// A log that writes events to SV_EVENT_LOG_FILE, one line each, UTF-8, CR LF ended, fields
// separated by TAB: local time "YYYY-MM-DD HH:MM:SS", source, code (8 upper-case hex digits),
// severity, source file ":" line, value, message text. In the source and the text a backslash,
// TAB, CR and LF are written as \\, \t, \r and \n, so one event is always one line.
//
// The code's low 12 bits number the message in the message table of the source module; the
// higher bits (severity class, facility, category) are recorded with the code as they are.
class SERVICES_API SystemLog {
 public:
  // A log for the module named `source` (its messages and its name in each event). Without a
  // name, every event is told by the module that calls WriteMessage.
  explicit SystemLog(const wchar_t* source = nullptr);
  ~SystemLog();
  SystemLog(const SystemLog&) = delete;
  SystemLog& operator=(const SystemLog&) = delete;

  // Logs one event: message `code & 0xFFF` of the source's message table (language 1033, then
  // any) with the insertions, `severity` (SV_SEVERITY_...), where it was raised (`file`,
  // `line`) and a free `value`. `format` has one letter per insertion that follows it: 's' a
  // wide string (const wchar_t*, null as empty), 'd' an int; %1, %2 ... of the message take
  // them in order. A message that is not found is logged as the text "message NNNNNNNN"
  // followed by the insertions. Returns 0; non-zero when the event could not be written
  // (no root path, the file cannot be opened, a letter of `format` is unknown).
  int WriteMessage(unsigned long code, int severity, const char* file, int line, long value,
                   const char* format, ...);

 private:
  wchar_t* m_source;  // null: the calling module
};
