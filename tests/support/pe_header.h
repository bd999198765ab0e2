// What the header of a Windows program or library says: its address space and its exports.
#pragma once

#include <string>
#include <vector>

// True when the executable image `path` is marked large-address-aware (a 32-bit program that
// may use addresses above 2 GB); false also when it cannot be read as one.
bool LargeAddressAwareImage(const std::wstring& path);
// The same for the program of the calling process.
bool ThisProcessLargeAddressAware();

// Sets `names` to the names of the export directory of the image file `path` (none when it has
// no exports), read from the file through its section table as a loader would. False when the
// file cannot be read as a 32-bit image with a readable export directory.
bool ImageExportNames(const std::wstring& path, std::vector<std::string>& names);
