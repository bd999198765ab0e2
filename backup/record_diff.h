// Comparing two lists of named items field by field: the common part of the comparison of a
// node's files (plug-ins, resources, groups, settings).
#pragma once

#include <vector>

#include "backup/backup_diff.h"

// Appends one difference of area `area` and kind `kind` to `out`.
void AppendDifference(CList<BackupDifference, BackupDifference&>& out, int area, int kind,
                      const CString& type, const CString& name, const CString& field,
                      const CString& before, const CString& after);

// One field of an item in words. `absent` is what the other side shows when it lacks the field.
struct RecordField {
  CString name;
  CString text;
  CString absent = L"(none)";
};

// An item: its type ("plug-in", "group" ...), its name, and its fields in order.
struct DiffRecord {
  CString type;
  CString name;
  std::vector<RecordField> fields;
};

// Appends to `out`, in area `area`, what turns the items `before` into the items `after`: an
// item of a type and name only one side has is added or removed; one both have gives one
// change per field that differs (fields only one side has are compared with the other's
// `absent` text). With `findRenames`, a removed and an added item of one type whose fields are
// all equal are one rename instead. Items keep the order of `after`, then the removed ones in
// the order of `before`.
void CompareRecords(int area, const std::vector<DiffRecord>& before,
                    const std::vector<DiffRecord>& after, bool findRenames,
                    CList<BackupDifference, BackupDifference&>& out);
