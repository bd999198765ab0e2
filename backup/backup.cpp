// The backup: GetBackupPath and DoBackup.
#include "backup/backup.h"

#include <windows.h>

#include <cstdio>
#include <ctime>

#include "backup/backup_log.h"
#include "backup/backup_messages.h"
#include "backup/backup_name.h"
#include "backup/backup_record.h"
#include "backup/node_files.h"
#include "iface/plugin_support.h"
#include "iface/product_keys.h"
#include "iface/services.h"
#include "tree/globals.h"

namespace {

// The drive part of `path` as the C runtime's path splitter takes it: "X:" when the second
// character is a colon, else nothing.
CString DrivePart(const RWWString& path) {
  // The length test comes first so that the second character is not read from a shorter path.
  // "D:\Tavex" gives "D:", while a UNC root such as "\\server\share" gives nothing.
  if (path.length() >= 2 && path[1] == L':') return CString(path.data(), 2);
  return CString();
}

// The empty string is also DoBackup's failure result, so a failing step can return this call
// directly; gNoErrors silences the box but not the failure.
CString FailBackup() {
  if (!gNoErrors) ShowBackupMessage(L"An error occured while backing up.", MB_OK);
  return CString();
}

}  // namespace

void GetBackupPath(CString* path) {
  if (!path) return;
  RWWString root;
  GetRootPath(root);
  if (root.length() == 0) {
    puts("ERROR:  Empty Tavex path!");
    fflush(stdout);
  }
  *path = DrivePart(root) + L"\\kvxCfgBackups";
  CreateDirectoryW(*path, nullptr);
}

CString DoBackup(CString first, CString second) {
  CString root;
  GetBackupPath(&root);
  CString node;
  if (!NodeFileBase(node)) return FailBackup();
  __time64_t now = _time64(nullptr);
  std::tm date = {};
  _localtime64_s(&date, &now);
  const CString name = FirstFreeBackupName(root, MakeDateStamp(date));
  const CString folder = root + L"\\" + name;
  CreateDirectoryW(folder, nullptr);

  const CString savedTree = folder + L"\\tavex.reg";
  if (ConfigUtils::BackupKey(RWWString(ZQ_PRODUCT_KEY), RWWString(savedTree)) != 0) {
    return FailBackup();
  }

  CopyFileW(node + L".set", folder + L"\\node.set", FALSE);  // a node may have no settings
  // The outcome is kept rather than acted on at once, so a failed ".res" copy does not stop the
  // ".grp" copy.
  const bool resCopied = CopyFileW(node + L".res", folder + L"\\node.res", FALSE) != 0;
  const bool grpCopied = CopyFileW(node + L".grp", folder + L"\\node.grp", FALSE) != 0;
  // The record digests the copies in the folder, so it must come after them; the && chain skips it
  // when either required copy failed.
  const bool recorded = resCopied && grpCopied && WriteBackupRecord(folder);
  // Logged before the result is tested, so a backup with a failed copy still gets its line.
  AppendBackupLog(root, name, first, second);
  if (!recorded) return FailBackup();
  return folder;
}
