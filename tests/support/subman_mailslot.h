// SubmanMailslot: the subsystem manager's mailslot, created by a test so that the messages sent
// to the manager arrive in the test's own process.
#pragma once

#include <windows.h>

#include <vector>

class SubmanMailslot {
 public:
  // Creates "\\.\mailslot\SUBMAN_6"; Created() says whether that worked.
  SubmanMailslot();
  // Closes it: the manager no longer counts as running.
  ~SubmanMailslot();
  SubmanMailslot(const SubmanMailslot&) = delete;
  SubmanMailslot& operator=(const SubmanMailslot&) = delete;

  bool Created() const { return m_slot != INVALID_HANDLE_VALUE; }
  // True when a message waits to be read. (Wine answers the mailslot's message count with 1
  // for any number of waiting messages, where Windows gives the number; count with TakeAll.)
  bool HasMessage() const;
  // Takes the next waiting message into `bytes`; false (bytes emptied) when none is waiting.
  bool Next(std::vector<unsigned char>& bytes);
  // Takes every waiting message, in the order they were sent.
  std::vector<std::vector<unsigned char>> TakeAll();

 private:
  HANDLE m_slot;
};
