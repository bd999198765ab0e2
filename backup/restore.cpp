// The restore: DoRestore, which checks the whole backup before its first change and undoes
// what it changed when a later step fails.
#include "backup/restore.h"

#include <windows.h>

#include "backup/backup.h"
#include "backup/backup_check.h"
#include "backup/backup_messages.h"
#include "backup/backup_name.h"
#include "backup/backup_record.h"
#include "backup/file_digest.h"
#include "backup/morvex_step.h"
#include "backup/node_files.h"
#include "backup/product_version.h"
#include "backup/restore_faults.h"
#include "backup/restore_undo.h"
#include "iface/morvex.h"
#include "iface/plugin_support.h"
#include "iface/product_keys.h"
#include "iface/services.h"
#include "tree/model_text.h"

namespace {

constexpr long kRestored = 0;
constexpr long kNotRestored = 2;

const wchar_t kTwinKey[] = ZQ_TWIN_KEY;
const wchar_t kInstalledProductKey[] = ZQ_VERSIONS_KEY;
const wchar_t kBackupProductKey[] = ZQ_TWIN_VERSIONS_KEY;
const wchar_t kBackupRunKey[] = ZQ_TWIN_RUN_KEY;
const wchar_t kLivePathsKey[] = ZQ_PATHS_KEY;
const wchar_t kProductKey[] = ZQ_PRODUCT_KEY;
const wchar_t kRunKeyBelowProduct[] = ZQ_RUN_BELOW_PRODUCT;
const wchar_t kPathsKeyBelowProduct[] = ZQ_PATHS_BELOW_PRODUCT;
// Drive-relative on purpose: they land in the current directory of drive C:.
const wchar_t kRunFile[] = L"C:Run.reg";
const wchar_t kPathsFile[] = L"C:Paths.reg";

bool Exists(const wchar_t* file) { return GetFileAttributesW(file) != INVALID_FILE_ATTRIBUTES; }

void DeleteIfPresent(const wchar_t* file) {
  if (Exists(file)) DeleteFileW(file);
}

// Replaces `key` by the tree saved in `file`, or says that the file is missing. RestoreKey
// checks the whole file before it empties the key, so a separate DeleteKey first is not needed
// and would lose the key when the file is refused.
bool ReplaceFromFile(const CString& key, const wchar_t* file, const wchar_t* missingMessage) {
  if (!Exists(file)) {
    ShowBackupMessage(missingMessage, MB_OK);
    return false;
  }
  return ConfigUtils::RestoreKey(RWWString(key), RWWString(file)) == 0;
}

// Runs `work` as `step`, failing where the fault seam says.
template <class Work>
bool RunStep(RestoreStep step, Work work) {
  if (RestoreStepFails(step, kRestoreFailBefore)) return false;
  return work() && !RestoreStepFails(step, kRestoreFailAfter);
}

// What the user is told a failed step was doing.
const wchar_t* StepText(RestoreStep step) {
  switch (step) {
    case kRestoreLoadTwin: return L"loading the backup's registry tree";
    case kRestoreSaveLiveRun: return L"saving the live run-time key";
    case kRestoreStageNodeFiles: return L"copying the backup's node files into the network path";
    case kRestoreReplaceRunKey: return L"replacing the run-time key";
    case kRestorePutPathsBack: return L"putting this machine's installation paths back";
    case kRestoreReloadPaths: return L"reading the installation paths anew";
    case kRestoreReplaceSet: return L"replacing the node's .set file";
    case kRestoreReplaceRes: return L"replacing the node's .res file";
    case kRestoreReplaceGrp: return L"replacing the node's .grp file";
    default: return L"restoring";
  }
}

// Says which step stopped the restore; a backup that changed since its check is named as such.
void ReportFailedStep(RestoreStep step, bool putBack) {
  CString text = L"The restore stopped: ";
  if (step == kRestoreVerifyCopies) {
    text += L"the backup changed after it was checked (another program may be writing to it)";
  } else {
    text += StepText(step);
    text += L" failed";
  }
  text += putBack ? L". The run-time key and the node files are as they were before the "
                    L"restore."
                  : L", and the node could not be put back whole: check the run-time key "
                    L"and the node files.";
  ShowBackupMessage(text, MB_OK);
}

// True when the backup's file `index` still holds what the check read, or is still missing.
bool StillAsChecked(const CString& folder, int index, const BackupDigests& checked) {
  const CString path = folder + L"\\" + kBackupFileNames[index];
  if (!checked.present[index]) return !Exists(path);
  FileDigest now;
  return DigestFile(path, now) && SameDigest(now, checked.digest[index]);
}

// Checks the backup folder and the node name before anything is touched, and tells the user
// what stands in the way. False when the restore must not go on. `checked` receives the files
// as the check read them: only those bytes are installed.
bool BackupChecksOut(const CString& name, const CString& folder, BackupDigests& checked) {
  CList<CString, CString&> problems;
  const BackupVerdict verdict = CheckBackupFolder(folder, problems, &checked);
  if (verdict == kBackupDamaged) {
    CString text = L"The backup " + name + L" cannot be restored; nothing was changed.";
    for (POSITION pos = problems.GetHeadPosition(); pos != nullptr;) {
      text += L"\n- " + problems.GetNext(pos);
    }
    ShowBackupMessage(text, MB_OK);
    return false;
  }
  if (verdict == kBackupUnverified) {
    ShowBackupMessage(L"The backup " + name +
                          L" has no integrity record, so its files could not be verified.",
                      MB_OK);
  }
  return true;
}

// Loads the saved tree into the twin key, from a copy that holds exactly the bytes the check
// read, and asks the version question. False when the tree cannot be loaded, has changed since
// the check, or the user does not go on.
bool LoadTwinAndAsk(const CString& folder, const BackupDigests& checked, RestoreUndo& undo) {
  // A twin left by an earlier restore must not stand in for a file that cannot be loaded.
  ConfigUtils::DeleteKey(RWWString(kTwinKey));
  bool changed = false;
  if (!RunStep(kRestoreLoadTwin, [&] {
        FileDigest copy;
        if (!undo.CopySavedTree(folder + L"\\tavex.reg") ||
            !DigestFile(undo.SavedTreeCopy(), copy)) {
          return false;
        }
        changed = !SameDigest(copy, checked.digest[kSavedTreeFile]);
        return !changed && ConfigUtils::RestoreKey(RWWString(kTwinKey),
                                                   ToRWWString(undo.SavedTreeCopy())) == 0;
      })) {
    ReportFailedStep(changed ? kRestoreVerifyCopies : kRestoreLoadTwin, true);
    return false;
  }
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
  return ShowBackupMessage(question, MB_OKCANCEL) == IDOK;
}

// Writes the two working files: this machine's paths and the backup's run-time key. Without
// either the restore could not keep the machine's paths or put the backup's key in place, so
// it stops here, before any live change.
bool SaveWorkingFiles() {
  DeleteIfPresent(kPathsFile);
  if (!RunStep(kRestoreSavePaths, [] {
        return ConfigUtils::BackupKey(RWWString(kLivePathsKey), RWWString(kPathsFile)) == 0;
      })) {
    ShowBackupMessage(L"Can not back up the Paths key !", MB_OK);
    ShowBackupMessage(L"Can not save Paths.reg!", MB_OK);
    return false;
  }
  DeleteIfPresent(kRunFile);
  if (!RunStep(kRestoreSaveRun, [] {
        return ConfigUtils::BackupKey(RWWString(kBackupRunKey), RWWString(kRunFile)) == 0;
      })) {
    ShowBackupMessage(L"Can not back up the Run key !", MB_OK);
    return false;
  }
  return true;
}

// The live changes, in their fixed order, each kept in `undo`. The node files are installed
// from copies that hold what the check read (`checked`), and only while the whole backup still
// does: one changed since, even where the restore no longer reads it, stops it. Returns the
// step that failed, or kRestoreNoStep.
RestoreStep ApplyBackup(const CString& folder, const CString& nodeBase,
                        const BackupDigests& checked, RestoreUndo& undo) {
  const bool withSet = checked.present[kSetFile];  // a backup may hold no settings
  if (!RunStep(kRestoreSaveLiveRun, [&] { return undo.SaveLiveRunKey(); })) {
    return kRestoreSaveLiveRun;
  }
  if (!RunStep(kRestoreStageNodeFiles, [&] {
        return (!withSet || undo.StageNodeFile(folder, L".set")) &&
               undo.StageNodeFile(folder, L".res") && undo.StageNodeFile(folder, L".grp");
      })) {
    return kRestoreStageNodeFiles;
  }
  if (!RunStep(kRestoreVerifyCopies, [&] {
        return (!withSet || undo.StagedCopyIs(L".set", checked.digest[kSetFile])) &&
               undo.StagedCopyIs(L".res", checked.digest[kResFile]) &&
               undo.StagedCopyIs(L".grp", checked.digest[kGrpFile]) &&
               StillAsChecked(folder, kSavedTreeFile, checked) &&
               StillAsChecked(folder, kSetFile, checked);
      })) {
    return kRestoreVerifyCopies;
  }

  const CString product(kProductKey);
  undo.RunKeyChanging();
  if (!RunStep(kRestoreReplaceRunKey, [&] {
        return ReplaceFromFile(product + kRunKeyBelowProduct, kRunFile,
                               L"Can not find C:Run.reg file!");
      })) {
    return kRestoreReplaceRunKey;
  }
  RunMorvexStep(MORVEX_LIBRARY);
  if (!RunStep(kRestorePutPathsBack, [&] {
        return ReplaceFromFile(product + kPathsKeyBelowProduct, kPathsFile,
                               L"Can not find C:Paths.reg file!");
      })) {
    return kRestorePutPathsBack;
  }
  // The node files go where they were read from: the machine's paths must be back in force.
  if (!RunStep(kRestoreReloadPaths, [&] {
        ReloadKVXPath();
        CString now;
        return NodeFileBase(now) && now == nodeBase;
      })) {
    return kRestoreReloadPaths;
  }

  if (withSet && !RunStep(kRestoreReplaceSet, [&] { return undo.ReplaceNodeFile(L".set"); })) {
    return kRestoreReplaceSet;
  }
  if (!RunStep(kRestoreReplaceRes, [&] { return undo.ReplaceNodeFile(L".res"); })) {
    return kRestoreReplaceRes;
  }
  if (!RunStep(kRestoreReplaceGrp, [&] { return undo.ReplaceNodeFile(L".grp"); })) {
    return kRestoreReplaceGrp;
  }
  return kRestoreNoStep;
}

}  // namespace

long DoRestore(CString name) {
  if (!IsBackupName(name)) return kNotRestored;
  CString root;
  GetBackupPath(&root);
  const CString folder = root + L"\\" + name;
  const CString savedTree = folder + L"\\tavex.reg";
  if (!Exists(savedTree)) return kNotRestored;

  CString nodeBase;
  if (!NodeFileBase(nodeBase)) {
    ShowBackupMessage(L"The node name of this installation is not a plain file name, so the "
                      L"node files have no safe place; nothing was changed.",
                      MB_OK);
    return kNotRestored;
  }
  BackupDigests checked;
  if (!BackupChecksOut(name, folder, checked)) return kNotRestored;
  RestoreUndo undo(nodeBase);
  if (!LoadTwinAndAsk(folder, checked, undo) || !SaveWorkingFiles()) {
    undo.Rollback();  // nothing live has changed: this drops the copy of the saved tree
    return kNotRestored;
  }

  const RestoreStep failed = ApplyBackup(folder, nodeBase, checked, undo);
  if (failed == kRestoreNoStep) {
    undo.Discard();
    return kRestored;
  }
  const bool putBack = undo.Rollback();
  ReloadKVXPath();
  ReportFailedStep(failed, putBack);
  return kNotRestored;
}
