// The integrity record of a backup folder: the size and SHA-256 of each file it holds.
#pragma once

#include "framework/clist.h"
#include "framework/cstring.h"

// The record's file name in a backup folder, beside the files it describes.
extern const wchar_t kBackupRecordName[];

// The files a backup holds, in the order they are written; "node.set" may be missing.
extern const wchar_t* const kBackupFileNames[4];

// Writes the record of the files of kBackupFileNames present in `folder`. Returns false when a
// file cannot be read or the record cannot be written whole; no partial record is left.
bool WriteBackupRecord(const CString& folder);

// What comparing a folder with its record found.
enum class RecordCheck {
  kMatches,  // every file the record lists is there, unchanged, and no backup file is unlisted
  kMissing,  // the folder has no record
  kDiffers,  // `problems` says what is wrong
};

// Compares the files of `folder` with its record. "tavex.reg", "node.res" and "node.grp" must
// be listed; every backup file present must be listed and match its size and SHA-256. Appends
// one line per fault found to `problems`.
RecordCheck CheckBackupRecord(const CString& folder, CList<CString, CString&>& problems);
