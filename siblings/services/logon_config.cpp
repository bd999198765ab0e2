// The logon configuration's delivery of a message into a subsystem's mailslot.
#include "iface/logon_config.h"

#include <windows.h>

#include <vector>

#include "siblings/services/mailslot_name.h"
#include "common/win32_owners.h"

LogonCfg::LogonCfg() {}

SvStatus LogonCfg::Send(const wchar_t* destination, UpdateConfigMsg* message, int flags) {
  std::wstring path;
  if (!message || !zq::MailslotPath(destination, path)) return SV_ERR_ARG;
  // The first call, with no buffer, gives the size and the second fills the bytes; both must get
  // the same `flags`.
  std::vector<unsigned char> bytes(static_cast<size_t>(message->Encode(flags, nullptr, 0)));
  message->Encode(flags, bytes.data(), static_cast<int>(bytes.size()));
  zq::UniqueFile slot(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // A mailslot exists only while its receiver holds it open, so a subsystem that is not running
  // ends here.
  if (!slot.valid()) return SV_ERR_NOT_FOUND;
  DWORD written = 0;
  // One write makes one mailslot message, so the whole encoding goes out in a single call.
  if (!WriteFile(slot.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
      written != bytes.size()) {
    return SV_ERR_IO;
  }
  return SV_OK;
}
