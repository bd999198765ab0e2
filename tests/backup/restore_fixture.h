// DoRestoreTest: a backup made by DoBackup of one state of the node (version 8.1, run-time
// settings, a paths marker, node files), then another live state of the machine to restore over.
#pragma once

#include <initializer_list>
#include <string>

#include "framework/cstring.h"
#include "tests/backup/backup_fixture.h"
#include "tests/support/cstring_print.h"

extern const wchar_t kSettingsKey[];
extern const wchar_t kProductKey[];
extern const wchar_t kSame[];

// The text of a value, or "(missing)".
std::wstring Value(const std::wstring& key, const wchar_t* name);
// Makes the product key hold exactly `versions` as sub-keys, in this order.
void MakeVersions(std::initializer_list<const wchar_t*> versions);

class DoRestoreTest : public BackupTest {
 protected:
  // The backup: its product version, run-time settings, paths marker and node files.
  void SetUp() override;

  // A new backup; its folder name.
  CString MakeBackup();
  // This machine's state after the backup: another run-time setting, an extra key, its own
  // paths (another root folder on the same drive), a key outside the run-time key, node files.
  void MakeLiveState();

  std::wstring BackupFile(const wchar_t* name) const {
    return std::wstring(kBackupRoot) + L"\\" + Text(m_name) + L"\\" + name;
  }
  std::string EventLog() const;

  ScratchFolder m_liveRoot;
  CString m_name;
};
