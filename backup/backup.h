// The backup: dated folders of the node's registry tree and data files below the backup root.
#pragma once

#include "framework/cstring.h"
#include "iface/zenquil_export.h"

// Sets `*path` to the backup root, the drive part of the installation root path followed by
// "\kvxCfgBackups" (no trailing backslash), and creates that folder, ignoring the outcome. An
// empty root path prints "ERROR:  Empty Tavex path!" on standard output and gives
// "\kvxCfgBackups" on the current drive. A null `path` does nothing.
ZENQUIL_API void GetBackupPath(CString* path);

// Makes one backup in a new folder of the backup root named after the local date with the
// first free letter suffix: "tavex.reg" (the key "Software\Tavex" of HKEY_LOCAL_MACHINE with
// its whole tree), copies of the node's ".set", ".res" and ".grp" files as "node.set",
// "node.res" and "node.grp", and "backup.sha256", the size and SHA-256 of each of them. Once the
// registry is saved, one line "name TAB first TAB second" is appended to "backup.log" in the
// backup root; `first` and `second` are free texts, written as BackupLogField gives them, so
// that one backup is always one line of three fields. Returns the new folder's
// full path; an empty string when the node name is no plain file name (then nothing is made),
// the registry could not be saved, the ".res" or ".grp" copy failed (a missing ".set" is no
// failure) or the record could not be written, after the box "An error occured while backing
// up." unless gNoErrors is set. A failed backup's folder and what it holds stay in place.
ZENQUIL_API CString DoBackup(CString first, CString second);

// `text` as a field of the backup log will hold it: every control character (a line end, a
// TAB, and the rest of C0 and C1) becomes a space, since it would break the line or a field or
// end a text-mode read, and characters that the log's narrow (ANSI) code page lacks become
// what the code page makes of them. Ordinary text comes back unchanged; a caller that gets
// something else can tell the user before the backup is made.
ZENQUIL_API CString BackupLogField(CString text);
