// The user's words for a status of the node's store.
#pragma once

#include "iface/sysconfig.h"

// Why the store answered `status` (a failure), in words a user understands; a status the store
// does not document gets "the store refused it".
const wchar_t* StoreFailure(ScStatus status);
