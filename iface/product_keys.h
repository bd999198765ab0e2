// The product's registry keys below HKEY_LOCAL_MACHINE, each spelled once, exactly as the
// installation and its saved trees spell it: the registry ignores case, a saved tree's key
// lines do not.
#pragma once

// The product's whole tree, as a backup saves it.
#define ZQ_PRODUCT_KEY L"Software\\Tavex"
// The twin that a restore loads a backup's tree into before it takes anything from it.
#define ZQ_TWIN_KEY L"Software\\TavexTemp"
// The installed versions, live and in the twin.
#define ZQ_VERSIONS_KEY L"SOFTWARE\\Tavex\\Corvane"
#define ZQ_TWIN_VERSIONS_KEY L"SOFTWARE\\TavexTemp\\Corvane"
// The configuration store's run path below the product key, and its installation paths.
#define ZQ_RUN_BELOW_PRODUCT L"\\KVX\\Run"
#define ZQ_PATHS_BELOW_PRODUCT L"\\KVX\\Run\\Common\\Paths"
#define ZQ_RUN_KEY L"SOFTWARE\\Tavex" ZQ_RUN_BELOW_PRODUCT
#define ZQ_TWIN_RUN_KEY L"SOFTWARE\\TavexTemp" ZQ_RUN_BELOW_PRODUCT
#define ZQ_PATHS_KEY L"SOFTWARE\\Tavex" ZQ_PATHS_BELOW_PRODUCT
