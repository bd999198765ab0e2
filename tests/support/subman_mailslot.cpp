// SubmanMailslot: a test's own subsystem-manager mailslot, read without waiting.
#include "tests/support/subman_mailslot.h"

#include "iface/supervisor.h"

// Creates the mailslot with a read timeout of 0 and asks GetMailslotInfo for the next message
// before reading, so an empty slot answers at once. A failed creation is kept as an invalid
// handle, which the readers treat as no message.
SubmanMailslot::SubmanMailslot()
    : m_slot(CreateMailslotW(SV_MAILSLOT_PREFIX SV_SUBMAN_NAME, 0, 0, nullptr)) {}

SubmanMailslot::~SubmanMailslot() {
  if (Created()) CloseHandle(m_slot);
}

bool SubmanMailslot::HasMessage() const {
  DWORD next = MAILSLOT_NO_MESSAGE;
  return Created() && GetMailslotInfo(m_slot, nullptr, &next, nullptr, nullptr) &&
         next != MAILSLOT_NO_MESSAGE;
}

bool SubmanMailslot::Next(std::vector<unsigned char>& bytes) {
  bytes.clear();
  DWORD next = MAILSLOT_NO_MESSAGE;
  if (!Created() || !GetMailslotInfo(m_slot, nullptr, &next, nullptr, nullptr) ||
      next == MAILSLOT_NO_MESSAGE) {
    return false;
  }
  // A mailslot gives out whole messages, so ReadFile fails if the buffer is smaller than the next
  // one.
  bytes.resize(next);
  DWORD got = 0;
  if (!ReadFile(m_slot, bytes.data(), next, &got, nullptr)) {
    bytes.clear();
    return false;
  }
  bytes.resize(got);
  return true;
}

std::vector<std::vector<unsigned char>> SubmanMailslot::TakeAll() {
  std::vector<std::vector<unsigned char>> messages;
  std::vector<unsigned char> bytes;
  while (Next(bytes)) messages.push_back(bytes);
  return messages;
}
