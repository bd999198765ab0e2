// The backup log: one line per backup whose registry tree was saved.
#pragma once

#include "framework/cstring.h"

// Appends "name TAB first TAB second" and a line end to "backup.log" in `root`, created when
// missing, never truncated. The file is held open without sharing only for the write. Control
// characters in `first` and `second` are written as spaces (see BackupLogField); the wide text
// goes into the process's narrow (ANSI) character set, and the line end is written as CR LF, as
// text-mode output does. A log that cannot be opened loses just this line.
void AppendBackupLog(const CString& root, const CString& name, const CString& first,
                     const CString& second);

