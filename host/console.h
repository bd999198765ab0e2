// Terminal output of the host: wide text written to standard output or error as UTF-8.
#pragma once

#include <cstdio>

// printf-style wide formatting ("%s" is a wide string), written as UTF-8 to standard output.
void Print(const wchar_t* format, ...);
// The same, written to `stream` (stdout or stderr).
void PrintTo(FILE* stream, const wchar_t* format, ...);
