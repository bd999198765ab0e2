// The demo's walk through the editor's window: what a user does in it, step by step, with a
// screenshot of each step.
#pragma once

#include "framework/cstring.h"

// Opens the editor's window over the demo installation, loads the node with its progress
// dialog, and walks through it on its own: a component's properties edited in place and its
// settings dialog, the resources, a weekly and a yearly group edited with the mouse in the
// schedule grid, a save with the subsystem manager told, a backup with its comment asked and a
// restore from it with the version question; then closes the window. Writes a PNG screenshot of
// each step into `folder` (created when missing) and prints each step with its path. Returns
// how many of the steps' checks failed (0 when every step did what it showed); a window that
// cannot be opened counts as one.
int RunWindowTour(const CString& folder);

// The folder for the demo's screenshots: "screenshots" beside the folder of the program (the
// build's bin folder), so build/screenshots.
CString DefaultScreenshotFolder();
