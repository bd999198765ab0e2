// The checks a restore makes before its first change: the saved tree reads back whole and is the
// product's, each node file it will copy reads, and the integrity record, when there is one,
// matches.
#include "backup/backup_check.h"

#include <windows.h>

#include "backup/backup.h"
#include "backup/backup_name.h"
#include "backup/backup_record.h"
#include "iface/plugin_support.h"
#include "iface/product_keys.h"
#include "common/win32_owners.h"
#include "tree/model_text.h"

namespace {

const wchar_t kProductKey[] = ZQ_PRODUCT_KEY;

void Add(CList<CString, CString&>& problems, const CString& text) {
  CString line = text;
  problems.AddTail(line);
}

// Opens `path` and reads it to its end.
bool ReadsWhole(const CString& path) {
  zq::UniqueFile file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) return false;
  char chunk[16384];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr)) return false;
    if (got == 0) return true;
  }
}

void CheckSavedTree(const CString& folder, CList<CString, CString&>& problems) {
  const CString path = folder + L"\\tavex.reg";
  if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
    Add(problems, L"tavex.reg is missing");
    return;
  }
  RWWString saved;
  if (ConfigUtils::CheckKeyFile(ToRWWString(path), saved) != 0) {
    Add(problems, L"tavex.reg is not a whole saved registry tree");
    return;
  }
  const CString top = ToCString(saved);
  if (top.CompareNoCase(kProductKey) != 0) {
    Add(problems, L"tavex.reg saves the key " + top + L", not " + kProductKey);
  }
}

void CheckNodeFile(const CString& folder, const wchar_t* name, bool required,
                   CList<CString, CString&>& problems) {
  const CString path = folder + L"\\" + name;
  if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
    if (required) Add(problems, CString(name) + L" is missing");
    return;
  }
  if (!ReadsWhole(path)) Add(problems, CString(name) + L" cannot be read");
}

}  // namespace

BackupVerdict CheckBackupFolder(const CString& folder, CList<CString, CString&>& problems) {
  const int before = problems.GetCount();
  CheckSavedTree(folder, problems);
  CheckNodeFile(folder, L"node.set", false, problems);
  CheckNodeFile(folder, L"node.res", true, problems);
  CheckNodeFile(folder, L"node.grp", true, problems);
  const RecordCheck record = CheckBackupRecord(folder, problems);
  if (problems.GetCount() != before) return kBackupDamaged;
  return record == RecordCheck::kMissing ? kBackupUnverified : kBackupVerified;
}

int VerifyBackup(CString name, CList<CString, CString&>* problems) {
  CList<CString, CString&> found;
  BackupVerdict verdict = kBackupDamaged;
  if (!IsBackupName(name)) {
    Add(found, L"\"" + name + L"\" is not the name of a backup folder");
  } else {
    CString root;
    GetBackupPath(&root);
    const CString folder = root + L"\\" + name;
    const DWORD attributes = GetFileAttributesW(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      Add(found, L"there is no backup folder " + folder);
    } else {
      verdict = CheckBackupFolder(folder, found);
    }
  }
  if (problems) *problems = found;
  return verdict;
}
