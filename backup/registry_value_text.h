// A registry value in words, as the registry editor shows it: its type and its data.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/cstring.h"

// The longest value text shown whole; longer ones are cut and end with their size.
constexpr int kValueTextLimit = 120;

// "REG_SZ \"text\"", "REG_EXPAND_SZ \"%Path%\"", "REG_DWORD 0x0000000a (10)",
// "REG_QWORD 0x00000000000000ff (255)", "REG_MULTI_SZ \"a\", \"b\"", "REG_BINARY 01 ff",
// "REG_NONE 01", another type by its name or number with its bytes in hex. Data that does not
// fit its type (a number of another size, a string of odd size) is shown as hex bytes. A text
// longer than kValueTextLimit is cut and ends with "… (N bytes)".
CString RegistryValueText(DWORD type, const std::vector<unsigned char>& data);
