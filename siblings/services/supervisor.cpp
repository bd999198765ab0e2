// The supervisor's view of the running system: up while the subsystem manager's mailslot exists.
#include "iface/supervisor.h"

#include <windows.h>

#include "common/win32_owners.h"
#include "siblings/services/mailslot_name.h"

int SUIsSystemUp() {
  std::wstring path;
  zq::MailslotPath(SV_SUBMAN_NAME, path);
  // Opening a mailslot as its client writes nothing; it only fails when nobody has created it.
  zq::UniqueFile slot(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return slot.valid() ? 1 : 0;
}
