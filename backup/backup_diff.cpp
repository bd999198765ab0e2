// CompareBackup: a backup against the live node or another backup, read only.
#include "backup/backup_diff.h"

#include <windows.h>

#include "backup/backup.h"
#include "backup/backup_check.h"
#include "backup/backup_name.h"
#include "backup/node_records.h"
#include "backup/record_diff.h"
#include "backup/run_key_diff.h"
#include "iface/plugin_support.h"
#include "iface/product_keys.h"
#include "iface/sysconfig.h"
#include "tree/model_text.h"

namespace {

const wchar_t kLiveRunKey[] = ZQ_RUN_KEY;
const wchar_t kProductKey[] = ZQ_PRODUCT_KEY;
const wchar_t* const kRunKeyBelowProduct = ZQ_RUN_BELOW_PRODUCT + 1;  // without its backslash
// The backup's node files are named so whatever the node is called.
const wchar_t kBackupNodeName[] = L"node";

void AddProblem(BackupComparison& result, const CString& text) {
  CString line = text;
  result.problems.AddTail(line);
}

// One side of the comparison: the live node (no folder) or a backup folder.
struct Side {
  CString label;   // "the node", "backup NAME"
  CString folder;  // empty for the live node

  bool live() const { return folder.IsEmpty(); }
  const wchar_t* node() const { return live() ? nullptr : kBackupNodeName; }
  const wchar_t* store() const { return live() ? nullptr : static_cast<const wchar_t*>(folder); }
  bool HasFile(const wchar_t* name) const {
    return GetFileAttributesW(folder + L"\\" + name) != INVALID_FILE_ATTRIBUTES;
  }
};

// The backup `name` as a side, its faults in the problems. False when it is no backup folder.
bool BackupSide(const CString& name, Side& side, BackupComparison& result) {
  side.label = L"backup " + name;
  if (!IsBackupName(name)) {
    AddProblem(result, L"\"" + name + L"\" is not the name of a backup folder");
    return false;
  }
  CString root;
  GetBackupPath(&root);
  side.folder = root + L"\\" + name;
  const DWORD attributes = GetFileAttributesW(side.folder);
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    AddProblem(result, L"there is no backup folder " + side.folder);
    return false;
  }
  CList<CString, CString&> found;
  CheckBackupFolder(side.folder, found);
  for (POSITION pos = found.GetHeadPosition(); pos != nullptr;) {
    AddProblem(result, side.label + L": " + found.GetNext(pos));
  }
  return true;
}

CString ErrorText(const CString& what, long long status) {
  CString text;
  text.Format(L" (error %I64d)", status);
  return what + text;
}

// The run-time key of `side` into `tree`; false, with a problem, when it does not read.
bool ReadRunKey(const Side& side, zq::RegistryTree& tree, BackupComparison& result) {
  if (side.live()) {
    const long rc = ConfigUtils::ReadKey(RWWString(kLiveRunKey), tree);
    if (rc == ERROR_FILE_NOT_FOUND) return true;  // a node without one: every key is new
    if (rc == 0) return true;
    AddProblem(result, ErrorText(L"the node's run-time key could not be read, so it is not "
                                 L"compared",
                                 rc));
    return false;
  }
  zq::RegistryTree saved;
  const long rc = ConfigUtils::ReadKeyFile(ToRWWString(side.folder + L"\\tavex.reg"), saved);
  if (rc != 0 || CString(saved.top.c_str()).CompareNoCase(kProductKey) != 0) {
    AddProblem(result, side.label + L": tavex.reg does not read as a saved tree of " + kProductKey +
                           L", so the run-time key is not compared");
    return false;
  }
  tree = SubTree(saved, kRunKeyBelowProduct);
  return true;
}

// Loads part `area` of `side`'s node files into `system`; false, with a problem, when the file
// does not read (a live node without a ".grp" has no groups).
bool LoadPart(const Side& side, int area, ScSystem& system, BackupComparison& result) {
  ScStatus status = SC_OK;
  const wchar_t* file = L".res";
  if (area == kDiffResources) {
    status = system.Load(1, 1, 0, 0, side.node(), side.store());
  } else if (area == kDiffGroups) {
    file = L".grp";
    status = system.LoadGroups(1, 1, side.node(), side.store());
    if (status == SC_ERR_NOT_FOUND && side.live()) status = SC_OK;
  } else {
    file = L".set";
    status = system.Load(0, 0, 0, 1, side.node(), side.store());
  }
  if (status == SC_OK) return true;
  const CString whose = side.live() ? CString(L"the node's ") : side.label + L": node";
  AddProblem(result, ErrorText(whose + file + L" does not read, so it is not compared", status));
  return false;
}

std::vector<DiffRecord> Records(int area, ScSystem& system) {
  if (area == kDiffResources) return ResourceRecords(system);
  if (area == kDiffGroups) return GroupRecords(system);
  return SettingRecords(system);
}

void ComparePart(const Side& before, const Side& after, int area, BackupComparison& result) {
  // A backup without settings leaves the node's in place.
  if (area == kDiffSettings && !after.HasFile(L"node.set")) {
    const CString why = L"the backup holds no settings: the node's stay as they are";
    AppendDifference(result.differences, kDiffSettings, kDiffKept, L"file", L"node.set", L"", why,
                     why);
    return;
  }
  ScSystem old, now;
  const bool oldRead = LoadPart(before, area, old, result);
  const bool nowRead = LoadPart(after, area, now, result);
  if (!oldRead || !nowRead) return;
  CompareRecords(area, Records(area, old), Records(area, now), area == kDiffGroups,
                 result.differences);
}

}  // namespace

int CompareBackup(CString name, CString other, BackupComparison* result) {
  if (result == nullptr) return -1;
  result->problems.RemoveAll();
  result->differences.RemoveAll();
  Side after, before;
  before.label = L"the node";
  if (!BackupSide(name, after, *result)) return -1;
  if (!other.IsEmpty() && !BackupSide(other, before, *result)) return -1;

  zq::RegistryTree oldKey, newKey;
  const bool oldRead = ReadRunKey(before, oldKey, *result);
  const bool newRead = ReadRunKey(after, newKey, *result);
  if (oldRead && newRead) CompareRunKeys(oldKey, newKey, result->differences);
  for (int area = kDiffResources; area < kDiffAreaCount; ++area) {
    ComparePart(before, after, area, *result);
  }
  int count = 0;
  for (int area = 0; area < kDiffAreaCount; ++area) count += CountAreaChanges(*result, area);
  return count;
}

int CountAreaChanges(const BackupComparison& comparison, int area) {
  int count = 0;
  for (POSITION pos = comparison.differences.GetHeadPosition(); pos != nullptr;) {
    const BackupDifference& difference = comparison.differences.GetNext(pos);
    if (difference.area == area && difference.kind != kDiffKept) ++count;
  }
  return count;
}
