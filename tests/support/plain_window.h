// A top-level window that does nothing but paint its background, for tests that put controls
// on the screen.
#pragma once

#include <windows.h>

// A visible popup window of class `className` (registered on first use, the dialog colour as
// its background) at (0, 0), `width` by `height`, titled `title`; null when it cannot be made.
HWND MakePlainWindow(const wchar_t* className, const wchar_t* title, int width, int height);
