// The installed product version under a product key of the registry.
#pragma once

#include "framework/cstring.h"

// Opens `key` below HKEY_LOCAL_MACHINE with all access rights and sets `version` to the name
// of its last sub-key in enumeration order (empty when it has none). Returns false, with
// `version` emptied, when the key cannot be opened.
bool ReadProductVersion(const wchar_t* key, CString& version);
