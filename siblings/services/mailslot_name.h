// The path of a subsystem's mailslot, shared by the supervisor and the logon configuration.
#pragma once

#include <string>

#include "iface/supervisor.h"

namespace zq {

// "\\.\mailslot\<name>" in `path`, or false when `name` is null, empty or holds a path
// separator or a colon, so that a name never reaches another folder or machine.
inline bool MailslotPath(const wchar_t* name, std::wstring& path) {
  if (!name || !*name) return false;
  for (const wchar_t* at = name; *at; ++at) {
    if (*at == L'\\' || *at == L'/' || *at == L':') return false;
  }
  path = SV_MAILSLOT_PREFIX;
  path += name;
  return true;
}

}  // namespace zq
