// The message boxes of the backup and the restore, shown with the library's resources.
#include "backup/backup_messages.h"

#include "framework/cwinapp.h"
#include "framework/resource_module.h"

int ShowBackupMessage(const wchar_t* text, UINT type) {
  ResourceModuleScope own(GetModuleHandleW(L"ZENQUIL"));
  return AfxMessageBox(text, type);
}
