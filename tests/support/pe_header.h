// What the header of a Windows program says about its address space.
#pragma once

#include <string>

// True when the executable image `path` is marked large-address-aware (a 32-bit program that
// may use addresses above 2 GB); false also when it cannot be read as one.
bool LargeAddressAwareImage(const std::wstring& path);
// The same for the program of the calling process.
bool ThisProcessLargeAddressAware();
