// DebugOutputCapture: collects what this process sends through OutputDebugString.
#pragma once

#include <string>
#include <vector>

// While alive, every OutputDebugStringW/A of the process is noted, in order, as wide text; the
// output still goes on to any debugger. One capture at a time.
class DebugOutputCapture {
 public:
  DebugOutputCapture();
  DebugOutputCapture(const DebugOutputCapture&) = delete;
  DebugOutputCapture& operator=(const DebugOutputCapture&) = delete;
  ~DebugOutputCapture();

  const std::vector<std::wstring>& messages() const { return m_messages; }

 private:
  static long __stdcall OnException(struct _EXCEPTION_POINTERS* info);

  void* m_handler;
  std::vector<std::wstring> m_messages;
  bool m_wideSeen = false;
};
