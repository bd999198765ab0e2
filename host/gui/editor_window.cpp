// The editor program's window mode.
#include "host/gui/editor_window.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdio>

#include "framework/cwinapp.h"
#include "host/gui/editor_name.h"
#include "host/gui/main_window.h"
#include "host/model_load.h"

// Starts the editor's window mode: the control classes are registered first, then the application
// object and the window are made, and data is loaded only once the window is open.
void PrepareCommonControls() {
  // The static's initialiser runs on the first call only; its result is kept but not acted on.
  static const BOOL prepared = [] {
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES |
                                                           ICC_BAR_CLASSES | ICC_STANDARD_CLASSES |
                                                           ICC_PROGRESS_CLASS};
    return InitCommonControlsEx(&controls);
  }();
  (void)prepared;
}

int RunEditorWindow() {
  PrepareCommonControls();
  CWinApp app(ZQ_EDITOR_NAME);
  MainWindow window(kLocalRealmName, true);
  if (!window.Open(SW_SHOWNORMAL)) {
    std::fprintf(stderr,
                 "zqedit: the window could not be opened (error %lu); it needs a display. Run a "
                 "terminal command instead (zqedit --help lists them).\n",
                 GetLastError());
    return 1;
  }
  window.Load();
  // The message loop's return value becomes the exit status.
  return RunMessageLoop(window);
}
