// CWinApp: the stack of live application objects and the message boxes shown through them.
#include "framework/cwinapp.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "framework/cstring.h"
#include "framework/cwnd.h"

namespace {

// Live application objects, the current one last.
std::vector<CWinApp*>& LiveApps() {
  static std::vector<CWinApp*> apps;
  return apps;
}

// The executable's file name without folder and extension.
CString ExecutableName() {
  CString path;
  DWORD length = GetModuleFileNameW(nullptr, path.GetBuffer(MAX_PATH), MAX_PATH);
  path.ReleaseBuffer(length < MAX_PATH ? static_cast<int>(length) : 0);
  CString name = path.Mid(path.ReverseFind(L'\\') + 1);
  int dot = name.ReverseFind(L'.');
  return dot > 0 ? name.Left(dot) : name;
}

}  // namespace

CWinApp::CWinApp(const wchar_t* appName)
    : m_pszAppName(_wcsdup(appName ? appName : static_cast<const wchar_t*>(ExecutableName()))),
      m_pMainWnd(nullptr) {
  LiveApps().push_back(this);
}

CWinApp::~CWinApp() {
  auto& apps = LiveApps();
  apps.erase(std::remove(apps.begin(), apps.end(), this), apps.end());
  free(const_cast<wchar_t*>(m_pszAppName));
}

int CWinApp::DoMessageBox(const wchar_t* text, UINT type, UINT) {
  return MessageBoxW(AfxGetOwnerWindow(TRUE), text, m_pszAppName, type);
}

CWinApp* AfxGetApp() {
  auto& apps = LiveApps();
  return apps.empty() ? nullptr : apps.back();
}

CWnd* AfxGetMainWnd() {
  CWinApp* app = AfxGetApp();
  CWnd* main = app ? app->m_pMainWnd : nullptr;
  return main && main->m_hWnd ? main : nullptr;
}

HWND AfxGetOwnerWindow(BOOL modal) {
  CWnd* main = AfxGetMainWnd();
  if (!main) return modal ? GetActiveWindow() : nullptr;
  // A box asked from inside a dialog of the main window belongs over that dialog.
  HWND popup = GetLastActivePopup(main->m_hWnd);
  return popup && IsWindowVisible(popup) && IsWindowEnabled(popup) ? popup : main->m_hWnd;
}

int AfxMessageBox(const wchar_t* text, UINT type, UINT helpId) {
  if (!text) text = L"";
  if (CWinApp* app = AfxGetApp()) return app->DoMessageBox(text, type, helpId);
  return MessageBoxW(AfxGetOwnerWindow(TRUE), text, ExecutableName(), type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId) {
  CString text;
  text.LoadString(stringId);
  if (helpId == static_cast<UINT>(-1)) helpId = stringId;
  return AfxMessageBox(text, type, helpId);
}
