// WindowPlacement: where the editor's window was when it was last closed, kept per user, and
// how a kept place is fitted onto the screen there is now.
#pragma once

#include <windows.h>

struct WindowPlacement {
  RECT frame;      // the window's frame on the screen while it is neither maximized nor minimized
  bool maximized;
  int treeWidth;   // where the splitter between the tree and the pane was, in pixels
};

// The key below HKEY_CURRENT_USER that keeps the placement.
extern const wchar_t kWindowPlacementKey[];

// Reads the placement kept for the user. False when none is kept, a value is missing, or the
// frame is empty.
bool LoadWindowPlacement(WindowPlacement* placement);
// Keeps `placement` for the user; false when the key cannot be written.
bool SaveWindowPlacement(const WindowPlacement& placement);

// `frame` put wholly inside `workArea`: shrunk to it where larger (though never below `minimum`),
// then moved in across the edges it crosses.
RECT FitIntoWorkArea(const RECT& frame, const RECT& workArea, SIZE minimum);
// The work area of the monitor nearest to `frame`.
RECT WorkAreaNear(const RECT& frame);
