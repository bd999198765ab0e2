// Date stamps and letter suffixes of backup folder names, and what may name one.
#include "backup/backup_name.h"

#include <windows.h>

#include <cwchar>

// Builds backup folder names from a date stamp and a letter suffix, and tests whether a given name
// can be one. FirstFreeBackupName starts with an empty suffix and advances it until the path is
// free.
CString MakeDateStamp(const std::tm& date) {
  CString year;
  year.Format(L"%d", date.tm_year);
  if (year.GetLength() == 1) year = L"0" + year;
  if (year.GetLength() > 2) year = year.Left(2);
  CString monthAndDay;
  monthAndDay.Format(L"%02d%02d", date.tm_mon + 1, date.tm_mday);
  return year + monthAndDay;
}

void AdvanceSuffix(CString& suffix) {
  for (int i = suffix.GetLength() - 1; i >= 0; --i) {
    // A letter below "z" absorbs the carry: "az" turns its "z" to "a", then its "a" to "b", giving
    // "ba".
    if (suffix[i] != L'z') {
      suffix.SetAt(i, static_cast<wchar_t>(suffix[i] + 1));
      return;
    }
    suffix.SetAt(i, L'a');
  }
  suffix += L'a';  // every letter carried, or the suffix was empty
}

CString FirstFreeBackupName(const CString& root, const CString& stamp) {
  CString suffix;
  for (;;) {
    AdvanceSuffix(suffix);
    CString name = stamp + suffix;
    if (GetFileAttributesW(root + L"\\" + name) == INVALID_FILE_ATTRIBUTES) return name;
  }
}

bool IsBackupName(const CString& name) {
  // wcslen stops at the first null character, so a shorter result reveals one inside the name.
  if (name.IsEmpty() || static_cast<int>(wcslen(name)) != name.GetLength()) return false;
  if (name == L"." || name == L"..") return false;
  return name.Find(L'\\') < 0 && name.Find(L'/') < 0 && name.Find(L':') < 0;
}
