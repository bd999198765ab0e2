// The editor program's window mode: "zqedit" without a command, or "zqedit gui".
#pragma once

// Prepares the common controls, opens the editor's window on the display with a real
// application object (message boxes as windows), loads the local node and runs until the window
// is closed. Returns the exit status: 0, or 1 after a message on standard error when no window
// can be opened (no display).
int RunEditorWindow();

// Registers the classes of the common controls the window uses (tree, lists, status bar,
// combo boxes). Once per process; later calls do nothing.
void PrepareCommonControls();
