// The subsystem-manager stand-in of tools/ receiving the messages of real group writes and
// printing them decoded.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "iface/supervisor.h"
#include "schedules/my_res_group.h"
#include "tests/group_writing/group_store_fixture.h"

namespace {

// How long a step may take before the test gives up on the receiver (not a speed goal).
constexpr DWORD kPatienceMs = 20000;

// zqsubman.exe from the test's own folder, with its standard output on a pipe.
class Receiver {
 public:
  // A receiver still running here, for instance after a failed assertion, is killed so that it
  // cannot go on holding the mailslot when the next test starts. Without a started process both
  // handles in m_process are null and only the pipe may need closing.
  ~Receiver() {
    if (m_process.hProcess) {
      if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_process.hProcess, 99);
      }
      CloseHandle(m_process.hProcess);
      CloseHandle(m_process.hThread);
    }
    if (m_output) CloseHandle(m_output);
  }

  bool Start(const std::wstring& arguments) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring exe = self;
    exe = exe.substr(0, exe.find_last_of(L'\\') + 1) + L"zqsubman.exe";
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE write = nullptr;
    if (!CreatePipe(&m_output, &write, &inherit, 0)) return false;
    // The security attributes make both pipe ends inheritable, but the child needs only the
    // writing one, so the reading end is taken back before CreateProcessW hands down the
    // inheritable handles.
    SetHandleInformation(m_output, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write;
    startup.hStdError = write;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    // The quotes keep a path with spaces as one argument. CreateProcessW may write into its
    // command line, hence a mutable string of our own.
    std::wstring command = L"\"" + exe + L"\" " + arguments;
    BOOL started = CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, TRUE, 0, nullptr,
                                  nullptr, &startup, &m_process);
    // With this copy left open the pipe would not break when the child ends, and ReadUntil would
    // wait out its whole patience.
    CloseHandle(write);
    return started != FALSE;
  }

  // Reads until `text` ends with `until` or the pipe closes or patience runs out.
  std::string ReadUntil(const std::string& until) {
    const DWORD started = GetTickCount();
    // Unsigned subtraction keeps the elapsed time right even when the tick count wraps to zero in
    // between.
    while (!EndsWith(until) && GetTickCount() - started < kPatienceMs) {
      DWORD available = 0;
      // ReadFile on an empty pipe would block past the time limit, so the pipe is asked first. The
      // call fails once the child has ended and everything it wrote has been read, which ends the
      // loop.
      if (!PeekNamedPipe(m_output, nullptr, 0, nullptr, &available, nullptr)) break;
      if (available == 0) {
        Sleep(10);
        continue;
      }
      char chunk[512];
      DWORD got = 0;
      if (!ReadFile(m_output, chunk, available < sizeof chunk ? available : sizeof chunk, &got,
                    nullptr)) {
        break;
      }
      m_text.append(chunk, got);
    }
    // The text gathers over all calls, so a later call returns the earlier output too and must be
    // compared with everything since the start.
    return m_text;
  }

  // The exit code once the receiver has ended, or -1 when it does not end in time.
  long ExitCode() {
    if (WaitForSingleObject(m_process.hProcess, kPatienceMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(m_process.hProcess, &code);
    return static_cast<long>(code);
  }

 private:
  bool EndsWith(const std::string& until) const {
    // The size is checked first because the subtraction would wrap on a shorter text.
    return m_text.size() >= until.size() &&
           m_text.compare(m_text.size() - until.size(), until.size(), until) == 0;
  }

  HANDLE m_output = nullptr;
  PROCESS_INFORMATION m_process = {};
  std::string m_text;
};

class SubmanReceiverTest : public GroupStoreTest {};

TEST_F(SubmanReceiverTest, PrintsTheMessagesOfTwoNotifyingWrites) {
  Receiver receiver;
  ASSERT_TRUE(receiver.Start(L"--count 2"));
  const std::string listening = "zqsubman: listening on \\\\.\\mailslot\\SUBMAN_6\r\n";
  // The writes must wait for this line, since before it there may be no mailslot to receive them.
  ASSERT_EQ(listening, receiver.ReadUntil(listening));
  ASSERT_NE(0, SUIsSystemUp());

  MyResGroup group;
  group.SetName(L"Night Shift");
  // The flag makes the first write a "new group" message; the second write of the same object is
  // expected as "changed group".
  group.SetNewFlag();
  auto system = LoadedSystem();
  group.WriteOut(system.get(), 1);
  group.WriteOut(system.get(), 1);

  const std::string expected =
      listening +
      "message 1: type 7 (new group), flags 0, texts \"SUBMAN_6\" \"SUBMAN_6\" (none) (none) "
      "\"Night Shift\"\r\n"
      "message 2: type 6 (changed group), flags 0, texts \"SUBMAN_6\" \"SUBMAN_6\" (none) (none) "
      "\"Night Shift\"\r\n";
  EXPECT_EQ(expected, receiver.ReadUntil(expected));
  EXPECT_EQ(0, receiver.ExitCode());
  EXPECT_EQ(0, SUIsSystemUp()) << "the receiver's mailslot went with it";
}

TEST_F(SubmanReceiverTest, ASecondManagerIsRefused) {
  // A mailslot name can exist only once, so while the test holds it the receiver's own attempt
  // must fail.
  HANDLE held = CreateMailslotW(SV_MAILSLOT_PREFIX SV_SUBMAN_NAME, 0, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  Receiver receiver;
  ASSERT_TRUE(receiver.Start(L""));
  EXPECT_EQ(1, receiver.ExitCode());
  // What the ended receiver printed stays readable in the pipe, so asking for the exit code first
  // loses nothing.
  EXPECT_NE(std::string::npos, receiver.ReadUntil("\n").find("cannot create"));
  CloseHandle(held);
}

}  // namespace
