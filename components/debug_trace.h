// The library's diagnostic trace for component discovery and binding.
#pragma once

// Formats `format` (wide printf: "%s" a wide string, "%d" an int) with the arguments and sends the
// text to the debugger output. The production build has an empty body; a build with
// ZQ_DIAGNOSTICS writes through OutputDebugStringW, where tests and debuggers can see it.
void DebugTrace(const wchar_t* format, ...);
