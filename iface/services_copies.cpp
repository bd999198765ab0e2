// Member-wise copies of the network-information classes, which ZENQUIL.dll exports and the
// services stand-in keeps for itself.
#include "iface/services.h"

LocalInfo::LocalInfo(const LocalInfo&) = default;
LocalInfo& LocalInfo::operator=(const LocalInfo&) = default;
Multinode::Multinode(const Multinode&) = default;
Multinode& Multinode::operator=(const Multinode&) = default;
