// Helpers of the dialog tests: the modules a host may have selected, and a message pump.
#pragma once

#include <windows.h>

#include <vector>

// ZENQUIL.dll, the holder of the library's own templates.
HINSTANCE LibraryModule();

// A resource module the host may have selected when it opens a library dialog.
struct HostSelection {
  const char* what;
  HINSTANCE module;
};

// The test executable (it holds look-alike templates under the library's ids), the framework
// (it holds no templates), and the library itself.
std::vector<HostSelection> HostSelections();

// Delivers every message queued for this thread, with the dialog keys of `dialog` (Escape,
// Enter) handled as a host's message loop does.
void PumpMessages(HWND dialog);

// Whether `dialog` has control `id` of window class `className`.
bool HasControl(HWND dialog, int id, const wchar_t* className);
