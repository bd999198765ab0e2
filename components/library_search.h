// Loading a library by name without ever taking it from the current directory, which may be a
// download or backup folder that anyone could have put a library of that name into.
#pragma once

#include <windows.h>

// Loads the library `name` and returns its module, or null when it cannot be found or loaded.
//
// A bare file name (no drive, no backslash, no slash) is looked for in these places, in this
// order; the current directory is never one of them:
//   1. a copy already loaded from one of the folders of 2 to 4 (the loader, too, takes a loaded
//      module first; one loaded from anywhere else, the current directory above all, is passed
//      over);
//   2. the application's folder, that of the process's .exe;
//   3. the system folder, the 16-bit system folder ("System" in the Windows folder), the
//      Windows folder;
//   4. the folders of PATH, in their order, except entries that are not fully qualified ("",
//      ".", "lib", "\lib", "C:lib"): they would lead back to the current directory.
// A name without an extension is looked for with ".dll", as LoadLibraryW does. The first place
// holding the file decides: it is loaded from there with LOAD_WITH_ALTERED_SEARCH_PATH, so that
// the libraries it needs are found beside it first. No place holding it: null with
// ERROR_MOD_NOT_FOUND.
//
// Any other name is a path that says where the library is — an absolute one, or a relative one
// with a folder or drive part, which names the current directory on purpose — and goes to
// LoadLibraryW unchanged. An empty name loads nothing (null, ERROR_MOD_NOT_FOUND).
HMODULE LoadLibraryOutsideCurrentDirectory(const wchar_t* name);
