// The running system as the supervisor sees it, and the delivery of messages into a real
// mailslot by the logon configuration.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "iface/logon_config.h"
#include "iface/supervisor.h"
#include "tests/support/subman_mailslot.h"

namespace {

// Runs SUIsSystemUp and LogonCfg::Send against real mailslots. A SubmanMailslot stands for the
// manager as long as it is in scope, and its messages are read back to compare their bytes or to
// show that none arrived. No real manager may run on the machine, because this test expects 0
// before it creates the slot and again after the inner scope has closed it.
TEST(SystemUp, FollowsTheManagersMailslot) {
  EXPECT_EQ(0, SUIsSystemUp()) << "no manager runs before the test";
  {
    SubmanMailslot manager;
    ASSERT_TRUE(manager.Created());
    EXPECT_NE(0, SUIsSystemUp());
    EXPECT_FALSE(manager.HasMessage()) << "asking must not leave a message";
  }
  EXPECT_EQ(0, SUIsSystemUp()) << "after the manager closed its mailslot";
}

TEST(LogonSend, DeliversTheEncodedMessageWithItsFlags) {
  SubmanMailslot manager;
  ASSERT_TRUE(manager.Created());
  UpdateConfigMsg message(7, L"SUBMAN_6", L"SUBMAN_6", nullptr, nullptr, L"Night Shift");
  LogonCfg logon;
  ASSERT_EQ(SV_OK, logon.Send(L"SUBMAN_6", &message, 3));
  // Encode without a buffer gives the size; the second call fills it with the same flags, 3, that
  // Send was given.
  std::vector<unsigned char> expected(static_cast<size_t>(message.Encode(3, nullptr, 0)));
  message.Encode(3, expected.data(), static_cast<int>(expected.size()));
  std::vector<std::vector<unsigned char>> received = manager.TakeAll();
  ASSERT_EQ(1u, received.size());
  EXPECT_EQ(expected, received[0]);
}

TEST(LogonSend, ReachesOtherMailslotsByName) {
  HANDLE other = CreateMailslotW(L"\\\\.\\mailslot\\ZQTEST_OTHER", 0, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, other);
  UpdateConfigMsg message(6, nullptr, nullptr, nullptr, nullptr, L"G");
  LogonCfg logon;
  EXPECT_EQ(SV_OK, logon.Send(L"ZQTEST_OTHER", &message, 0));
  // The start value differs from the expected size, so a query that leaves it unset fails the
  // comparison.
  DWORD next = MAILSLOT_NO_MESSAGE;
  EXPECT_TRUE(GetMailslotInfo(other, nullptr, &next, nullptr, nullptr));
  EXPECT_EQ(static_cast<DWORD>(message.Encode(0, nullptr, 0)), next);
  CloseHandle(other);
}

// No SubmanMailslot is created here, so the destination does not exist and Send must report that.
TEST(LogonSend, WithoutTheManagerNothingIsDelivered) {
  UpdateConfigMsg message(6, nullptr, nullptr, nullptr, nullptr, L"G");
  LogonCfg logon;
  EXPECT_EQ(SV_ERR_NOT_FOUND, logon.Send(L"SUBMAN_6", &message, 0));
}

// Each row spoils one argument and keeps the other usable, so the refusal has a single cause. The
// manager's slot is open throughout, so a message sent in spite of the error would show at the
// end.
TEST(LogonSend, RefusesUnusableArgumentsAndSendsNothing) {
  SubmanMailslot manager;
  ASSERT_TRUE(manager.Created());
  UpdateConfigMsg message(6, nullptr, nullptr, nullptr, nullptr, L"G");
  struct Case {
    const char* what;
    const wchar_t* destination;
    UpdateConfigMsg* message;
  } cases[] = {
      // No message, no destination or an empty one.
      {"null message", L"SUBMAN_6", nullptr},
      {"null destination", nullptr, &message},
      {"empty destination", L"", &message},
      // A destination that would lead into another folder, another machine or a device.
      {"backslash", L"..\\SUBMAN_6", &message},
      {"slash", L"x/SUBMAN_6", &message},
      {"colon", L"C:SUBMAN_6", &message},
  };
  LogonCfg logon;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SV_ERR_ARG, logon.Send(c.destination, c.message, 0));
  }
  EXPECT_FALSE(manager.HasMessage());
}

TEST(LogonCopies, AreIndependentSenders) {
  SubmanMailslot manager;
  ASSERT_TRUE(manager.Created());
  LogonCfg first;
  LogonCfg copy(first);
  LogonCfg assigned;
  assigned = first;
  UpdateConfigMsg message(6, nullptr, nullptr, nullptr, nullptr, L"G");
  EXPECT_EQ(SV_OK, copy.Send(L"SUBMAN_6", &message, 0));
  EXPECT_EQ(SV_OK, assigned.Send(L"SUBMAN_6", &message, 0));
  // One message from each of the two copies makes 2; the source itself sends none.
  EXPECT_EQ(2u, manager.TakeAll().size());
}

}  // namespace
