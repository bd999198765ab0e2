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
#include "tree/model_text.h"

namespace {

// Runs the checks of a backup folder one after another, gathers the faults as text lines, and
// derives the verdict from whether lines were added. VerifyBackup turns a name into a folder path
// and hands it to CheckBackupFolder. That tests the saved tree, then digests the node files once
// and uses the same digests for the readability and the record checks.
const wchar_t kProductKey[] = ZQ_PRODUCT_KEY;

void Add(CList<CString, CString&>& problems, const CString& text) {
  CString line = text;
  problems.AddTail(line);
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
  // Registry key names are case-insensitive, so a tree saved under another spelling of the product
  // key passes.
  if (top.CompareNoCase(kProductKey) != 0) {
    Add(problems, L"tavex.reg saves the key " + top + L", not " + kProductKey);
  }
}

// The node file `index` of kBackupFileNames, as `found` read it.
void CheckNodeFile(const BackupDigests& found, int index, bool required,
                   CList<CString, CString&>& problems) {
  const CString name = kBackupFileNames[index];
  if (!found.present[index]) {
    if (required) Add(problems, name + L" is missing");
    return;
  }
  if (!found.read[index]) Add(problems, name + L" cannot be read");
}

}  // namespace

BackupVerdict CheckBackupFolder(const CString& folder, CList<CString, CString&>& problems,
                                BackupDigests* digests) {
  // The list may already hold the caller's lines, so only growth counts: 2 lines before and 2
  // after mean no damage.
  const int before = problems.GetCount();
  CheckSavedTree(folder, problems);
  BackupDigests found;
  DigestBackupFiles(folder, found);
  CheckNodeFile(found, kSetFile, false, problems);
  CheckNodeFile(found, kResFile, true, problems);
  CheckNodeFile(found, kGrpFile, true, problems);
  const RecordCheck record = CheckBackupRecord(folder, found, problems);
  if (digests) *digests = found;
  // A new line outranks the record's state, so kBackupUnverified needs both a missing record and
  // no faults.
  if (problems.GetCount() != before) return kBackupDamaged;
  return record == RecordCheck::kMissing ? kBackupUnverified : kBackupVerified;
}

int VerifyBackup(CString name, CList<CString, CString&>* problems) {
  CList<CString, CString&> found;
  BackupVerdict verdict = kBackupDamaged;
  // Tested before the name is joined to the root, since ".." or a separator would point outside
  // it.
  if (!IsBackupName(name)) {
    Add(found, L"\"" + name + L"\" is not the name of a backup folder");
  } else {
    CString root;
    GetBackupPath(&root);
    const CString folder = root + L"\\" + name;
    const DWORD attributes = GetFileAttributesW(folder);
    // INVALID_FILE_ATTRIBUTES has every bit set, so the directory bit alone would accept a missing
    // path.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      Add(found, L"there is no backup folder " + folder);
    } else {
      verdict = CheckBackupFolder(folder, found);
    }
  }
  if (problems) *problems = found;
  return verdict;
}
