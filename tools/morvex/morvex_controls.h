// What the Morvex stand-in reads and records in the registry, for the tests that drive it.
#pragma once

#include "iface/product_keys.h"

// The stand-in's own key below HKEY_LOCAL_MACHINE (outside the run-time key, so a restore
// leaves it alone).
#define MORVEX_KEY ZQ_PRODUCT_KEY L"\\Morvex"
// A non-empty REG_SZ here makes the set-up fail with exactly this text as its error.
#define MORVEX_FAIL_VALUE L"FailWith"
// Written by each set-up that succeeds: the "RootPath" of the installation-paths key as the
// registry held it during the set-up.
#define MORVEX_SEEN_ROOT_VALUE L"SetUpRootPath"
