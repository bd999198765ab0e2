// The message boxes of the backup and the restore, shown with the library's resources.
#include "backup/backup_messages.h"

#include "framework/cwinapp.h"
#include "win32_resources/own_resources.h"

int ShowBackupMessage(const wchar_t* text, UINT type) {
  OwnResourcesScope own;
  return AfxMessageBox(text, type);
}
