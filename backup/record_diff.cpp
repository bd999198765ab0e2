// Named items compared field by field.
#include "backup/record_diff.h"

namespace {

// Matches the items of two lists on type and name, and the fields of a matched pair on name.
// CompareRecords first collects the items of `before` without a partner, then goes through
// `after`, where an unmatched item becomes a rename or an addition; collected items that no rename
// used up are removals. Lookups return the first match, so a type and name should occur once in a
// list.
const DiffRecord* FindRecord(const std::vector<DiffRecord>& records, const DiffRecord& like) {
  for (const DiffRecord& record : records) {
    if (record.type == like.type && record.name == like.name) return &record;
  }
  return nullptr;
}

const RecordField* FindField(const DiffRecord& record, const CString& name) {
  for (const RecordField& field : record.fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

// Compares by position, unlike CompareFields, so equal fields in another order do not count as the
// same; `absent` plays no part.
bool SameFields(const DiffRecord& left, const DiffRecord& right) {
  if (left.fields.size() != right.fields.size()) return false;
  for (size_t i = 0; i < left.fields.size(); ++i) {
    if (left.fields[i].name != right.fields[i].name ||
        left.fields[i].text != right.fields[i].text) {
      return false;
    }
  }
  return true;
}

void Add(CList<BackupDifference, BackupDifference&>& out, int area, int kind,
         const DiffRecord& record, const CString& field, const CString& before,
         const CString& after) {
  AppendDifference(out, area, kind, record.type, record.name, field, before, after);
}

// One change per field of the two versions of an item that differs: the fields of `after` in
// order, then those only `before` has.
void CompareFields(int area, const DiffRecord& before, const DiffRecord& after,
                   CList<BackupDifference, BackupDifference&>& out) {
  for (const RecordField& field : after.fields) {
    const RecordField* old = FindField(before, field.name);
    // A field that `before` lacks counts as its `absent` text. A date new in `after` thus changes
    // from "out of service" to its ranges, while a new field whose text equals its `absent` gives
    // no difference.
    const CString oldText = old ? old->text : field.absent;
    if (oldText != field.text) Add(out, area, kDiffChanged, after, field.name, oldText, field.text);
  }
  for (const RecordField& field : before.fields) {
    if (FindField(after, field.name) == nullptr && field.text != field.absent) {
      Add(out, area, kDiffChanged, after, field.name, field.text, field.absent);
    }
  }
}

}  // namespace

void AppendDifference(CList<BackupDifference, BackupDifference&>& out, int area, int kind,
                      const CString& type, const CString& name, const CString& field,
                      const CString& before, const CString& after) {
  BackupDifference difference;
  difference.area = area;
  difference.kind = kind;
  difference.type = type;
  difference.name = name;
  difference.field = field;
  difference.before = before;
  difference.after = after;
  out.AddTail(difference);
}

void CompareRecords(int area, const std::vector<DiffRecord>& before,
                    const std::vector<DiffRecord>& after, bool findRenames,
                    CList<BackupDifference, BackupDifference&>& out) {
  std::vector<const DiffRecord*> removed;
  for (const DiffRecord& record : before) {
    if (FindRecord(after, record) == nullptr) removed.push_back(&record);
  }
  for (const DiffRecord& record : after) {
    if (const DiffRecord* old = FindRecord(before, record)) {
      CompareFields(area, *old, record, out);
      continue;
    }
    if (findRenames) {
      auto same = removed.begin();
      while (same != removed.end() &&
             ((*same)->type != record.type || !SameFields(**same, record))) {
        ++same;
      }
      if (same != removed.end()) {
        Add(out, area, kDiffRenamed, record, L"name", (*same)->name, record.name);
        // A removed item serves one rename only. If A is gone and B and C are new, all with equal
        // fields, B is reported as A renamed and C as added.
        removed.erase(same);
        continue;
      }
    }
    Add(out, area, kDiffAdded, record, L"", L"", L"");
  }
  for (const DiffRecord* record : removed) Add(out, area, kDiffRemoved, *record, L"", L"", L"");
}
