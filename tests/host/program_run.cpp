// RunProgram: CreateProcessW with one pipe per output stream, both drained while it runs.
#include "tests/host/program_run.h"

#include <windows.h>

namespace {

// How long the program may take before the test gives up on it (not a speed goal).
constexpr DWORD kPatienceMs = 60000;

// Appends what waits in `pipe` to `text`; false once the pipe is closed and empty.
bool Drain(HANDLE pipe, std::string& text) {
  DWORD available = 0;
  if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) return false;
  while (available > 0) {
    char chunk[4096];
    DWORD got = 0;
    if (!ReadFile(pipe, chunk, available < sizeof chunk ? available : sizeof chunk, &got, nullptr))
      return false;
    text.append(chunk, got);
    available -= got;
  }
  return true;
}

}  // namespace

ProgramRun RunProgram(const std::wstring& program, const std::wstring& arguments,
                      const std::string* input) {
  ProgramRun run;
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring exe = self;
  exe = exe.substr(0, exe.find_last_of(L'\\') + 1) + program;
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
  if (!CreatePipe(&outRead, &outWrite, &inherit, 0)) return run;
  if (!CreatePipe(&errRead, &errWrite, &inherit, 0)) {
    CloseHandle(outRead);
    CloseHandle(outWrite);
    return run;
  }
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE inRead = nullptr;
  if (input) {
    // A pipe holds more than any answer a test gives: written whole and closed before the start.
    HANDLE inWrite = nullptr;
    if (CreatePipe(&inRead, &inWrite, &inherit, 0)) {
      SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);
      DWORD written = 0;
      WriteFile(inWrite, input->data(), static_cast<DWORD>(input->size()), &written, nullptr);
      CloseHandle(inWrite);
      startup.hStdInput = inRead;
    }
  }
  std::wstring command = L"\"" + exe + L"\" " + arguments;
  PROCESS_INFORMATION process = {};
  run.started = CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, TRUE, 0, nullptr,
                               nullptr, &startup, &process) != FALSE;
  // Only the program may hold the write ends, so that the pipes close when it ends.
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  if (inRead) CloseHandle(inRead);
  if (run.started) {
    const DWORD began = GetTickCount();
    bool outOpen = true, errOpen = true;
    while ((outOpen || errOpen) && GetTickCount() - began < kPatienceMs) {
      if (outOpen) outOpen = Drain(outRead, run.out);
      if (errOpen) errOpen = Drain(errRead, run.err);
      if (outOpen || errOpen) Sleep(5);
    }
    if (WaitForSingleObject(process.hProcess, outOpen || errOpen ? 0 : kPatienceMs) ==
        WAIT_OBJECT_0) {
      DWORD code = 0;
      GetExitCodeProcess(process.hProcess, &code);
      run.exitCode = static_cast<long>(code);
    } else {
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, INFINITE);
    }
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  CloseHandle(outRead);
  CloseHandle(errRead);
  return run;
}

std::string Unix(std::string text) {
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
    text.erase(at, 1);
  return text;
}
