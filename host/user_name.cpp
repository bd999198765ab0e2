// The user the editor runs as.
#include "host/user_name.h"

#include <windows.h>

CString CurrentUserName() {
  wchar_t name[256];
  DWORD length = sizeof name / sizeof name[0];
  return GetUserNameW(name, &length) ? CString(name) : CString(L"zqedit");
}
