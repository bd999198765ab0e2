// What a restore would change: a backup compared with the live node or with another backup,
// without changing anything.
#pragma once

#include "framework/clist.h"
#include "framework/cstring.h"
#include "iface/zenquil_export.h"

// The parts of a node that a restore replaces, in the order they are listed.
enum BackupDiffArea {
  kDiffRunKey = 0,     // the run-time key "Software\Tavex\KVX\Run"
  kDiffResources = 1,  // the node's ".res": plug-ins, cores, resource types, resources
  kDiffGroups = 2,     // the node's ".grp": resource groups and their schedules
  kDiffSettings = 3,   // the node's ".set": node settings
};
constexpr int kDiffAreaCount = 4;

// What a restore would do to one item.
enum BackupDiffKind {
  kDiffAdded = 0,    // the backup has it, the node not
  kDiffRemoved = 1,  // the node has it, the backup not
  kDiffChanged = 2,  // both have it; `field` differs
  kDiffRenamed = 3,  // the node's item `before` is the backup's `after` under another name
  kDiffKept = 4,     // the restore leaves the node's as it is (no change)
};

// One difference. "Before" is the node (or the other backup), "after" what the restore of the
// backup would leave.
struct BackupDifference {
  int area = kDiffRunKey;  // a BackupDiffArea
  int kind = kDiffAdded;   // a BackupDiffKind
  CString type;    // what the item is: "key", "value", "plug-in", "core", "resource type",
                   // "resource", "group", "setting"
  CString name;    // the item: a key path below the run-time key, a plug-in's name, the
                   // resource type or resource as "PLUG-IN\KEY", a group's name (for a rename
                   // the backup's), a setting's name
  CString field;   // what of it differs: a value's name ("(Default)" for the default value),
                   // a field such as "label", a schedule's day ("Help desk, weekly, Monday");
                   // empty for the whole item
  CString before;  // the node's text; empty when added
  CString after;   // the backup's text; empty when removed
};

// A comparison: what stood in its way, then what differs, area by area.
struct BackupComparison {
  CList<CString, CString&> problems;
  CList<BackupDifference, BackupDifference&> differences;
};

// Compares the backup `name` (a folder name in the backup root) with the backup `other`, or
// with the live node when `other` is empty, as a restore of `name` would see it: the run-time
// key (keys and values; this machine's installation paths "Common\Paths" are listed as kept),
// and the node's ".res", ".grp" and ".set" files as the system configuration reads them.
// Nothing is changed: the registry is only read and files are only opened for reading. A
// backup that does not verify is compared as far as it reads: `result->problems` first gets
// one line per fault of each backup compared, then one per part that could not be read, which
// is left out of the comparison. `result` is emptied first. Returns the number of differences
// that the restore would apply (kept entries are not counted), or -1 when `name` or `other`
// is no backup folder (the problem says which); `result` may then still hold problems.
ZENQUIL_API int CompareBackup(CString name, CString other, BackupComparison* result);

// The number of entries of `comparison` in area `area` that a restore applies (not kept).
ZENQUIL_API int CountAreaChanges(const BackupComparison& comparison, int area);
