// Backup differences in words.
#include "backup/backup_diff_text.h"

namespace {

// Turns comparison entries into single lines and per-area counts. DifferenceText joins a subject,
// which Subject makes from type, name and field, to a tail chosen by the kind of difference; a
// rename builds its own line. ChangeCountsText leaves the counting to CountAreaChanges, so kept
// entries do not show in its totals.
const wchar_t kArrow[] = L" \x2192 ";

// "value CFG\Libs \"Count\"", "plug-in Alarm", "group Help desk: description".
CString Subject(const BackupDifference& difference) {
  CString text = difference.type + L" " + difference.name;
  if (difference.field.IsEmpty()) return text;
  // In this area the field is a value's name, which may itself hold spaces or colons, so quotes
  // mark where it begins and ends.
  if (difference.area == kDiffRunKey) return text + L" \"" + difference.field + L"\"";
  return text + L": " + difference.field;
}

}  // namespace

const wchar_t* BackupAreaName(int area) {
  switch (area) {
    case kDiffRunKey:
      return L"Run-time key";
    case kDiffResources:
      return L"Plug-ins and resources (.res)";
    case kDiffGroups:
      return L"Groups and schedules (.grp)";
    case kDiffSettings:
      return L"Node settings (.set)";
    default:
      return L"";
  }
}

const wchar_t* BackupDiffKindName(int kind) {
  switch (kind) {
    case kDiffAdded:
      return L"added";
    case kDiffRemoved:
      return L"removed";
    case kDiffChanged:
      return L"changed";
    case kDiffRenamed:
      return L"renamed";
    case kDiffKept:
      return L"kept";
    default:
      return L"";
  }
}

CString DifferenceText(const BackupDifference& difference) {
  const CString subject = Subject(difference);
  switch (difference.kind) {
    case kDiffAdded:
      // Empty text drops the colon too, so the line ends at "added".
      return subject + L" added" + (difference.after.IsEmpty() ? L"" : L": " + difference.after);
    case kDiffRemoved:
      return subject + L" removed" +
             (difference.before.IsEmpty() ? L"" : L": " + difference.before);
    case kDiffRenamed:
      // For a rename `before` and `after` hold the two names; the subject is left out because it
      // already carries the new one.
      return difference.type + L" " + difference.before + L" renamed to " + difference.after;
    case kDiffKept:
      // Equal texts hold a reason instead of two values: a backup without settings gives "file
      // node.set kept: the backup holds no settings", and so on.
      if (difference.before == difference.after) return subject + L" kept: " + difference.before;
      return subject + L" kept: " + (difference.before.IsEmpty() ? L"(none)" : difference.before) +
             L" (the backup has " + (difference.after.IsEmpty() ? L"none" : difference.after) +
             L")";
    default:
      return subject + L": " + difference.before + kArrow + difference.after;
  }
}

CString ChangeCountsText(const BackupComparison& comparison) {
  // Indexed by area, so the order must follow BackupDiffArea.
  static const wchar_t* const kShortNames[kDiffAreaCount] = {L"run-time key", L".res", L".grp",
                                                             L".set"};
  CString text;
  for (int area = 0; area < kDiffAreaCount; ++area) {
    CString count;
    count.Format(L"%s%s %d", area == 0 ? L"" : L", ", kShortNames[area],
                 CountAreaChanges(comparison, area));
    text += count;
  }
  return text;
}
