// A registry key's whole sub-tree held in memory, and the registry-tree file text that saves it.
#pragma once

#include <windows.h>

#include <string>

#include "iface/registry_tree.h"

namespace zq {

// Reads `top` (below HKEY_LOCAL_MACHINE) with every sub-key and value into `tree`. Returns
// ERROR_SUCCESS, or the registry's error (ERROR_FILE_NOT_FOUND when `top` is missing); `tree`
// is then unspecified. A key or value that cannot be read fails the whole read: nothing is
// skipped.
LONG ReadRegistryTree(const std::wstring& top, RegistryTree& tree);

// Writes `tree` below `target` (below HKEY_LOCAL_MACHINE), which must exist and be empty.
// Returns ERROR_SUCCESS or the first registry error (what was written before it stays).
LONG WriteRegistryTree(const std::wstring& target, const RegistryTree& tree);

// The file text (without the FF FE mark) that saves `tree` read from `top` below
// HKEY_LOCAL_MACHINE: header, then each key's line and its value lines, CR LF line ends.
std::wstring FormatTreeFile(const std::wstring& top, const RegistryTree& tree);

// Parses the registry-tree file `bytes` (FF FE, UTF-16LE) into `tree`: the first key line
// names the saved top key, and every key line must lie at or below it. Returns true; false
// when anything in the file is not what a saved tree holds (the header, a line, an escape, a
// hex byte, a name too long for the registry, a truncated end, a key outside the top, a
// promised end line that is missing), with `tree` untouched.
bool ParseTreeFile(const std::string& bytes, RegistryTree& tree);

}  // namespace zq
