// Member-wise copies of the network-information and logon-configuration classes, which
// ZENQUIL.dll exports and the services stand-in keeps for itself.
#include "iface/services.h"

#include "iface/logon_config.h"

LocalInfo::LocalInfo(const LocalInfo&) = default;
LocalInfo& LocalInfo::operator=(const LocalInfo&) = default;
Multinode::Multinode(const Multinode&) = default;
Multinode& Multinode::operator=(const Multinode&) = default;
LogonCfg::LogonCfg(const LogonCfg&) = default;
LogonCfg& LogonCfg::operator=(const LogonCfg&) = default;
