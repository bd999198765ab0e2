// Terminal output of the host: wide text written to standard output as UTF-8.
#pragma once

// printf-style wide formatting ("%s" is a wide string), written as UTF-8 to standard output.
void Print(const wchar_t* format, ...);
