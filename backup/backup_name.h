// The name of a new backup folder: a date stamp of the local date and an odometer letter suffix.
#pragma once

#include <ctime>

#include "framework/cstring.h"

// The six-character stamp of `date` (a local date as the C runtime's local-time conversion
// gives it): year field, month and day with two digits each. The year field is the years since
// 1900 in decimal brought to two characters: one character gets a "0" in front, more than two
// are cut to the first two (1999 gives "99", 2006 "10", 2026 "12").
CString MakeDateStamp(const std::tm& date);

// Moves `suffix` one step on as an odometer of "a" to "z" whose last letter turns fastest:
// "" -> "a", "a" -> "b", "z" -> "aa", "az" -> "ba", "zz" -> "aaa".
void AdvanceSuffix(CString& suffix);

// The first name `stamp` + suffix (suffixes from "a" on) for which `root` + "\" + name has no
// file attributes; a folder or a file of that name is passed over.
CString FirstFreeBackupName(const CString& root, const CString& stamp);

// True when `name` can name a backup folder: one folder name in the backup root, not empty, not
// "." or "..", with no separator, drive colon or null character that could lead elsewhere.
bool IsBackupName(const CString& name);
