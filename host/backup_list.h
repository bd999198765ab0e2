// The backups in the backup root: each folder with when it was made, its log line and whether
// it verifies; shared by the terminal commands and the window's Restore dialog.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "backup/backup_check.h"

// One backup folder of the backup root.
struct BackupEntry {
  std::wstring name;
  FILETIME made{};
  std::wstring date;  // local time of `made`
  std::wstring user;
  std::wstring comment;
  int verdict = kBackupDamaged;
  std::vector<std::wstring> problems;
};

// "verified", "unverified" or "damaged".
const wchar_t* VerdictWord(int verdict);

// Checks `entry.name` with VerifyBackup and fills its verdict and problems.
void Verify(BackupEntry& entry);

// Every folder of the backup root, oldest first (by when its saved tree was written, then by
// name), with its date, the user and comment of its last log line, and its verdict.
std::vector<BackupEntry> FindBackups();
