// The integrity record of a backup folder: the size and SHA-256 of each file it holds.
#pragma once

#include "backup/file_digest.h"
#include "framework/clist.h"
#include "framework/cstring.h"

// The record's file name in a backup folder, beside the files it describes.
extern const wchar_t kBackupRecordName[];

// The files a backup holds, in the order they are written; "node.set" may be missing.
extern const wchar_t* const kBackupFileNames[4];
// Their indices in kBackupFileNames.
enum BackupFile { kSavedTreeFile = 0, kSetFile = 1, kResFile = 2, kGrpFile = 3 };

// The files of a backup folder as one reading found them, by their index in kBackupFileNames.
struct BackupDigests {
  bool present[4] = {};  // the file was there
  bool read[4] = {};     // and read whole: `digest` holds its size and SHA-256
  FileDigest digest[4];
};

// Reads every file of kBackupFileNames present in `folder` into `digests`.
void DigestBackupFiles(const CString& folder, BackupDigests& digests);

// Writes the record of the files of kBackupFileNames present in `folder`. Returns false when a
// file cannot be read or the record cannot be written whole; no partial record is left.
bool WriteBackupRecord(const CString& folder);

// What comparing a folder with its record found.
enum class RecordCheck {
  kMatches,  // every file the record lists is there, unchanged, and no backup file is unlisted
  kMissing,  // the folder has no record
  kDiffers,  // `problems` says what is wrong
};

// Compares the files of `folder`, as `found` read them, with its record. "tavex.reg",
// "node.res" and "node.grp" must be listed; every backup file present must be listed and match
// its size and SHA-256. Appends one line per fault found to `problems`.
RecordCheck CheckBackupRecord(const CString& folder, const BackupDigests& found,
                              CList<CString, CString&>& problems);
