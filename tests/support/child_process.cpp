// ChildProcess: CreateProcessW with a pipe for the child's output.
#include "tests/support/child_process.h"

namespace {

// How long a step may take before the test gives up on the child (not a speed goal).
constexpr DWORD kPatienceMs = 60000;

}  // namespace

// A zero wait only polls: WAIT_TIMEOUT means the child still runs. A null process handle means no
// child was started.
ChildProcess::~ChildProcess() {
  if (m_process.hProcess) {
    if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) Kill();
    CloseHandle(m_process.hProcess);
    CloseHandle(m_process.hThread);
  }
  if (m_output) CloseHandle(m_output);
}

bool ChildProcess::Start(const std::wstring& program, const std::wstring& arguments) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring exe = self;
  // The + 1 keeps the backslash: "C:\out\tests.exe" becomes "C:\out\" plus `program`.
  exe = exe.substr(0, exe.find_last_of(L'\\') + 1) + program;
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE write = nullptr;
  if (!CreatePipe(&m_output, &write, &inherit, 0)) return false;
  // CreatePipe made both ends inheritable. The child needs the write end alone, so the read end is
  // taken out of inheritance before CreateProcessW.
  SetHandleInformation(m_output, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write;
  startup.hStdError = write;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  // CreateProcessW may write into its command line, so it gets a mutable string. The quotes keep a
  // path with spaces as one argument.
  std::wstring command = L"\"" + exe + L"\" " + arguments;
  BOOL started = CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, TRUE, 0, nullptr,
                                nullptr, &startup, &m_process);
  // Only the child may hold the write end, so that the pipe closes when the child ends.
  CloseHandle(write);
  return started != FALSE;
}

// The text accumulates over calls and `until` is matched against the end of all of it, so a
// repeated call with the same ending returns at once while that ending is still last.
const std::string& ChildProcess::ReadUntil(const std::string& until) {
  const DWORD started = GetTickCount();
  // Unsigned subtraction keeps the elapsed time right when the tick count wraps to zero.
  while ((until.empty() || !EndsWith(until)) && GetTickCount() - started < kPatienceMs) {
    DWORD available = 0;
    // Peeking never blocks, so the time limit holds for a silent child. It fails once the write
    // end is closed and the pipe is drained, which ends the loop.
    if (!PeekNamedPipe(m_output, nullptr, 0, nullptr, &available, nullptr)) break;
    if (available == 0) {
      Sleep(5);
      continue;
    }
    char chunk[4096];
    DWORD got = 0;
    if (!ReadFile(m_output, chunk, available < sizeof chunk ? available : sizeof chunk, &got,
                  nullptr)) {
      break;
    }
    m_text.append(chunk, got);
  }
  return m_text;
}

long ChildProcess::ExitCode() {
  if (WaitForSingleObject(m_process.hProcess, kPatienceMs) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(m_process.hProcess, &code);
  return static_cast<long>(code);
}

void ChildProcess::Kill() {
  // A killed child reports exit code 99 through ExitCode.
  TerminateProcess(m_process.hProcess, 99);
  WaitForSingleObject(m_process.hProcess, kPatienceMs);
}

bool ChildProcess::EndsWith(const std::string& until) const {
  return m_text.size() >= until.size() &&
         m_text.compare(m_text.size() - until.size(), until.size(), until) == 0;
}
