// The subsystem-manager stand-in of tools/ receiving the messages of real group writes and
// printing them decoded.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "iface/supervisor.h"
#include "schedules/my_res_group.h"
#include "tests/schedules/group_store_fixture.h"
#include "tests/support/child_process.h"

namespace {

class SubmanReceiverTest : public GroupStoreTest {};

TEST_F(SubmanReceiverTest, PrintsTheMessagesOfTwoNotifyingWrites) {
  ChildProcess receiver;
  ASSERT_TRUE(receiver.Start(L"zqsubman.exe", L"--count 2"));
  const std::string listening = "zqsubman: listening on \\\\.\\mailslot\\SUBMAN_6\r\n";
  // Waiting for this line makes sure the mailslot exists before the first write; a message sent
  // earlier would have no receiver.
  ASSERT_EQ(listening, receiver.ReadUntil(listening));
  ASSERT_NE(0, SUIsSystemUp());

  MyResGroup group;
  group.SetName(L"Night Shift");
  group.SetNewFlag();
  auto system = LoadedSystem();
  // The same group is written twice: the first write, with the new flag set, is announced as type
  // 7, the second as type 6.
  group.WriteOut(system.get(), 1);
  group.WriteOut(system.get(), 1);

  const std::string expected =
      listening +
      "message 1: type 7 (new group), flags 0, texts \"SUBMAN_6\" \"SUBMAN_6\" (none) (none) "
      "\"Night Shift\"\r\n"
      "message 2: type 6 (changed group), flags 0, texts \"SUBMAN_6\" \"SUBMAN_6\" (none) (none) "
      "\"Night Shift\"\r\n";
  // The expected text starts with the listening line already read, so ReadUntil has to answer with
  // the output since the start.
  EXPECT_EQ(expected, receiver.ReadUntil(expected));
  EXPECT_EQ(0, receiver.ExitCode());
  EXPECT_EQ(0, SUIsSystemUp()) << "the receiver's mailslot went with it";
}

TEST_F(SubmanReceiverTest, ASecondManagerIsRefused) {
  // The test holds the mailslot name itself. Windows refuses to create a name that already exists,
  // so the receiver must give up with exit code 1.
  HANDLE held = CreateMailslotW(SV_MAILSLOT_PREFIX SV_SUBMAN_NAME, 0, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  ChildProcess receiver;
  ASSERT_TRUE(receiver.Start(L"zqsubman.exe", L""));
  EXPECT_EQ(1, receiver.ExitCode());
  EXPECT_NE(std::string::npos, receiver.ReadUntil("\n").find("cannot create"));
  CloseHandle(held);
}

}  // namespace
