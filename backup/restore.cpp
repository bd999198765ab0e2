// The restore: DoRestore.
#include "backup/restore.h"

#include <windows.h>

#include "backup/backup.h"
#include "backup/backup_messages.h"
#include "backup/morvex_step.h"
#include "backup/node_files.h"
#include "backup/product_version.h"
#include "iface/morvex.h"
#include "iface/plugin_support.h"
#include "iface/services.h"

namespace {

constexpr long kRestored = 0;
constexpr long kNotRestored = 2;

const wchar_t kTwinKey[] = L"Software\\TavexTemp";
const wchar_t kInstalledProductKey[] = L"SOFTWARE\\Tavex\\Corvane";
const wchar_t kBackupProductKey[] = L"SOFTWARE\\TavexTemp\\Corvane";
const wchar_t kBackupRunKey[] = L"SOFTWARE\\TavexTemp\\KVX\\Run";
const wchar_t kLivePathsKey[] = L"SOFTWARE\\Tavex\\KVX\\Run\\Common\\Paths";
const wchar_t kProductKey[] = L"Software\\Tavex";
const wchar_t kRunKeyBelowProduct[] = L"\\KVX\\Run";
const wchar_t kPathsKeyBelowProduct[] = L"\\KVX\\Run\\Common\\Paths";
// Drive-relative on purpose: they land in the current directory of drive C:.
const wchar_t kRunFile[] = L"C:Run.reg";
const wchar_t kPathsFile[] = L"C:Paths.reg";

bool Exists(const wchar_t* file) { return GetFileAttributesW(file) != INVALID_FILE_ATTRIBUTES; }

void DeleteIfPresent(const wchar_t* file) {
  if (Exists(file)) DeleteFileW(file);
}

// A backup is named by one folder name; anything that could lead out of the backup root (a
// separator, a drive, "." or "..") or hide a null character names no backup.
bool IsBackupName(const CString& name) {
  if (name.IsEmpty() || static_cast<int>(wcslen(name)) != name.GetLength()) return false;
  if (name == L"." || name == L"..") return false;
  return name.Find(L'\\') < 0 && name.Find(L'/') < 0 && name.Find(L':') < 0;
}

// Replaces `key` by the tree saved in `file`, or says that the file is missing; a file that
// this restore did not write (`written` false: one left by an earlier restore that could not
// be deleted) counts as missing. RestoreKey checks the whole file before it empties the key, so
// a file it refuses leaves the live key as it was; a separate DeleteKey first would lose the key
// in that case.
void ReplaceFromFile(const CString& key, const wchar_t* file, bool written,
                     const wchar_t* missingMessage) {
  if (!written || !Exists(file)) {
    ShowBackupMessage(missingMessage, MB_OK);
    return;
  }
  ConfigUtils::RestoreKey(RWWString(key), RWWString(file));
}

bool CopyBack(const CString& from, const CString& to) { return CopyFileW(from, to, FALSE) != 0; }

}  // namespace

long DoRestore(CString name) {
  if (!IsBackupName(name)) return kNotRestored;
  CString root;
  GetBackupPath(&root);
  const CString folder = root + L"\\" + name;
  const CString savedTree = folder + L"\\tavex.reg";
  if (!Exists(savedTree)) return kNotRestored;

  // A twin left by an earlier restore must not stand in for a file that cannot be loaded.
  ConfigUtils::DeleteKey(RWWString(kTwinKey));
  ConfigUtils::RestoreKey(RWWString(kTwinKey), RWWString(savedTree));

  CString installed;
  if (!ReadProductVersion(kInstalledProductKey, installed)) {
    ShowBackupMessage(L"Can not open Tavex\\Corvane key in the registry !", MB_OK);
  }
  CString saved;
  if (!ReadProductVersion(kBackupProductKey, saved)) {
    ShowBackupMessage(L"Can not open TavexTemp key in the registry !", MB_OK);
  }
  const wchar_t* question =
      installed == saved
          ? L"Same version!"
          : L"Warning:Different version! Restore will change the registry, which could cause "
            L"serious impact!";
  // Only OK goes on: a box that could not be shown changes nothing either.
  if (ShowBackupMessage(question, MB_OKCANCEL) != IDOK) return kNotRestored;

  DeleteIfPresent(kPathsFile);
  const bool pathsSaved =
      ConfigUtils::BackupKey(RWWString(kLivePathsKey), RWWString(kPathsFile)) == 0;
  if (!pathsSaved) {
    ShowBackupMessage(L"Can not back up the Paths key !", MB_OK);
    ShowBackupMessage(L"Can not save Paths.reg!", MB_OK);
  }
  DeleteIfPresent(kRunFile);
  if (ConfigUtils::BackupKey(RWWString(kBackupRunKey), RWWString(kRunFile)) != 0) {
    ShowBackupMessage(L"Can not back up the Run key !", MB_OK);
    return kNotRestored;
  }

  const CString product(kProductKey);
  ReplaceFromFile(product + kRunKeyBelowProduct, kRunFile, true, L"Can not find C:Run.reg file!");
  RunMorvexStep(MORVEX_LIBRARY);
  ReplaceFromFile(product + kPathsKeyBelowProduct, kPathsFile, pathsSaved,
                  L"Can not find C:Paths.reg file!");
  ReloadKVXPath();

  const CString node = NodeFileBase();
  CopyBack(folder + L"\\node.set", node + L".set");  // a backup may hold no settings
  if (!CopyBack(folder + L"\\node.res", node + L".res")) return kNotRestored;
  if (!CopyBack(folder + L"\\node.grp", node + L".grp")) return kNotRestored;
  return kRestored;
}
