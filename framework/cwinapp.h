// CWinApp: the process's application object, through which every message box is shown.
#pragma once

#include <windows.h>

#include "framework/framework_export.h"

class CWnd;

// The application object. Constructing one makes it the current application (AfxGetApp) until
// it is destroyed, when the one constructed before it (if still alive) becomes current again.
// Hosts and tests derive from it to answer message boxes their own way.
class FRAMEWORK_API CWinApp {
 public:
  // `appName` is the caption of the message boxes (copied; null: the executable's file name
  // without extension).
  explicit CWinApp(const wchar_t* appName = nullptr);
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;
  virtual ~CWinApp();

  // Shows `text` with the MB_ button and icon flags `type` and answers the button pressed
  // (IDOK, IDCANCEL ...). `helpId` names the help topic (unused by the default). The default
  // shows the real message box, captioned m_pszAppName and owned by AfxGetOwnerWindow().
  virtual int DoMessageBox(const wchar_t* text, UINT type, UINT helpId);

  const wchar_t* m_pszAppName;
  // The application's main window, or null. Dialogs opened without a parent and message boxes
  // are owned by it (see AfxGetOwnerWindow); the window sets and clears it itself.
  CWnd* m_pMainWnd;
};

// The current application object, or null when none exists.
FRAMEWORK_API CWinApp* AfxGetApp();

// The current application's main window while it has a window, else null.
FRAMEWORK_API CWnd* AfxGetMainWnd();

// The window that owns a dialog or message box opened without a parent: the main window's most
// recently active popup (a dialog open over the main window, else the main window itself).
// Without a main window: the thread's active window when `modal` is TRUE, else null.
FRAMEWORK_API HWND AfxGetOwnerWindow(BOOL modal);

// Shows `text` through AfxGetApp()->DoMessageBox (the real message box when there is no
// application object) and answers the button pressed; 0 when the box could not be shown.
FRAMEWORK_API int AfxMessageBox(const wchar_t* text, UINT type = MB_OK, UINT helpId = 0);

// As above with the text of string resource `stringId`, loaded from the current resource module
// and then the extension-module chain; the help id defaults to the string id. A string that
// cannot be found still shows its box, with an empty text.
FRAMEWORK_API int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));
