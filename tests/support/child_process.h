// ChildProcess: a program of the build started from a test, with its standard output and error
// on a pipe that the test reads, and that the test can kill as a crash would.
#pragma once

#include <windows.h>

#include <string>

class ChildProcess {
 public:
  ChildProcess() = default;
  // Kills a child that still runs and closes what the test held of it.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts `program`, a file name in the test executable's folder, with `arguments`. False
  // when it cannot be started.
  bool Start(const std::wstring& program, const std::wstring& arguments);
  // Reads the child's output until it ends with `until`, the child closes its output, or a
  // minute has passed (a child that hangs, not a speed goal). Returns all output read so far.
  const std::string& ReadUntil(const std::string& until);
  // Reads the child's output until it closes it. Returns all output read so far.
  const std::string& ReadAll() { return ReadUntil(std::string()); }
  // The exit code once the child has ended, or -1 when it does not end within a minute.
  long ExitCode();
  // Ends the child at once with TerminateProcess, at whatever it was doing, and waits until it
  // is gone.
  void Kill();

 private:
  bool EndsWith(const std::string& until) const;

  HANDLE m_output = nullptr;
  PROCESS_INFORMATION m_process = {};
  std::string m_text;
};
