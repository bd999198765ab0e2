// Checking a backup folder before anything is restored from it.
#pragma once

#include "backup/backup_record.h"
#include "framework/clist.h"
#include "framework/cstring.h"
#include "iface/zenquil_export.h"

// What a check of a backup found; also VerifyBackup's result.
enum BackupVerdict {
  kBackupDamaged = 0,     // it would not restore whole: see the problems
  kBackupVerified = 1,    // its integrity record matches and every file reads back
  kBackupUnverified = 2,  // every file reads back, but it has no integrity record
};

// Checks the backup folder `folder` (a full path) without changing anything: "tavex.reg" must be
// a whole saved tree of "Software\Tavex", "node.res" and "node.grp" must be readable, as must
// "node.set" when present, and, when the folder has an integrity record, every file must match
// it. Appends one line per fault to `problems`. When `digests` is not null it receives the
// files as the check read them, so that a later copy can be held against exactly those bytes.
BackupVerdict CheckBackupFolder(const CString& folder, CList<CString, CString&>& problems,
                                BackupDigests* digests = nullptr);

// Checks the backup `name` (a folder name in the backup root) as CheckBackupFolder does, without
// changing anything. Returns a BackupVerdict; a name that is no plain folder name, or names no
// folder, is kBackupDamaged. When `problems` is not null it is emptied and receives one line
// per fault.
ZENQUIL_API int VerifyBackup(CString name, CList<CString, CString&>* problems);
