// Planting copies of the load-marker library where the loader must not look, and telling which
// copy a process loaded: each copy leaves "<its path>.loaded" beside itself when it is loaded.
#pragma once

#include <windows.h>

#include <string>

// The folder of the running test program, the application folder that the loader searches
// first; no trailing backslash.
std::wstring TestProgramFolder();
// Copies the load-marker library into `folder` under the file name `name`; false when it
// cannot be copied. The test program must lie in the build's output folder.
bool PlantLoadMarker(const std::wstring& folder, const std::wstring& name);
// True when the load-marker copy at `path` has been loaded since it was planted.
bool WasLoaded(const std::wstring& path);
// The file that `module` was loaded from, or "(not loaded)" for a null module.
std::wstring ModulePath(HMODULE module);
