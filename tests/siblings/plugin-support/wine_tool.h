// Running the registry tools of the Windows installation (regedit, reg) as peers of a test.
#pragma once

#include <windows.h>

#include <string>

// Runs `program` (a file name in the Windows folder or the system folder, e.g. L"regedit.exe")
// with `arguments` and waits up to a minute for it. Returns its exit code, or -1 when it could
// not be started or did not end in time.
long RunWindowsTool(const wchar_t* program, const std::wstring& arguments);
