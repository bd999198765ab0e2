// The logon-configuration library: delivers messages to the running system's subsystems.
#pragma once

#include "iface/services.h"
#include "iface/services_export.h"
#include "iface/supervisor.h"

// A sender of messages to a subsystem's mailslot. It holds no state of its own.
class LogonCfg {
 public:
  SERVICES_API LogonCfg();
  SERVICES_ACCESSOR LogonCfg(const LogonCfg& other);
  SERVICES_ACCESSOR LogonCfg& operator=(const LogonCfg& other);
  virtual ~LogonCfg() {}

  // Writes `message`, encoded with `flags` (which the receiver gets unchanged), as one message
  // into the mailslot "\\.\mailslot\<destination>". Returns SV_OK; SV_ERR_ARG for a null
  // message or a destination that is null, empty or holds a path separator; SV_ERR_NOT_FOUND
  // when no such mailslot exists (the subsystem is not running); SV_ERR_IO when the message
  // could not be written whole.
  SERVICES_API SvStatus Send(const wchar_t* destination, UpdateConfigMsg* message, int flags);
};
