// Undoing a restore: the live run-time key saved to a file of the temporary folder, node files
// swapped by moves so that the old ones stay whole until the restore has succeeded.
#include "backup/restore_undo.h"

#include <windows.h>

#include <cwchar>

#include "backup/file_digest.h"
#include "iface/plugin_support.h"
#include "iface/product_keys.h"
#include "tree/model_text.h"

namespace {

const wchar_t kLiveRunKey[] = ZQ_RUN_KEY;


bool Move(const CString& from, const CString& to) {
  return MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// Deletes `path`, read-only or not.
bool Remove(const CString& path) {
  SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
  return DeleteFileW(path) != 0;
}

// A new, empty file of the temporary folder, whose name nothing else will take; empty when
// there is none.
CString NewTemporaryFile() {
  wchar_t folder[MAX_PATH];
  wchar_t name[MAX_PATH];
  DWORD length = GetTempPathW(MAX_PATH, folder);
  if (length == 0 || length >= MAX_PATH || !GetTempFileNameW(folder, L"zqr", 0, name)) {
    return CString();
  }
  return name;
}

}  // namespace

RestoreUndo::RestoreUndo(const CString& nodeBase) : m_nodeBase(nodeBase) {}

RestoreUndo::NodeFile* RestoreUndo::Find(const wchar_t* extension) {
  for (NodeFile& file : m_files) {
    if (wcscmp(file.extension, extension) == 0) return &file;
  }
  return nullptr;
}

bool RestoreUndo::CopySavedTree(const CString& savedTree) {
  m_treeCopy = NewTemporaryFile();
  if (m_treeCopy.IsEmpty()) return false;
  return CopyFileW(savedTree, m_treeCopy, FALSE) != 0 &&
         SetFileAttributesW(m_treeCopy, FILE_ATTRIBUTE_NORMAL) != 0;
}

bool RestoreUndo::SaveLiveRunKey() {
  const CString name = NewTemporaryFile();
  if (name.IsEmpty()) return false;
  // The name is reserved by an empty file, which BackupKey would not write over.
  DeleteFileW(name);
  long rc = ConfigUtils::BackupKey(RWWString(kLiveRunKey), RWWString(name));
  if (rc == ERROR_FILE_NOT_FOUND) {
    m_runKeyExisted = false;  // a node without a run-time key gets none back
    return true;
  }
  if (rc != 0) return false;
  m_runKeyExisted = true;
  m_undoFile = name;
  return true;
}

bool RestoreUndo::StageNodeFile(const CString& folder, const wchar_t* extension) {
  NodeFile* file = Find(extension);
  if (!file) return false;
  const CString source = folder + L"\\node" + extension;
  file->staged = true;  // a half-written copy is removed by Rollback too
  // A copy left read-only by an earlier restore that could not remove it is replaced.
  SetFileAttributesW(Staged(*file), FILE_ATTRIBUTE_NORMAL);
  return CopyFileW(source, Staged(*file), FALSE) != 0 &&
         SetFileAttributesW(Staged(*file), FILE_ATTRIBUTE_NORMAL) != 0;
}

bool RestoreUndo::StagedCopyIs(const wchar_t* extension, const FileDigest& expected) {
  NodeFile* file = Find(extension);
  FileDigest digest;
  return file && file->staged && DigestFile(Staged(*file), digest) && SameDigest(digest, expected);
}

bool RestoreUndo::ReplaceNodeFile(const wchar_t* extension) {
  NodeFile* file = Find(extension);
  if (!file || !file->staged) return false;
  const DWORD attributes = GetFileAttributesW(Live(*file));
  file->hadLive = attributes != INVALID_FILE_ATTRIBUTES;
  file->liveAttributes = file->hadLive ? attributes : FILE_ATTRIBUTE_NORMAL;
  SetFileAttributesW(Aside(*file), FILE_ATTRIBUTE_NORMAL);  // one left by an earlier restore
  if (file->hadLive && !Move(Live(*file), Aside(*file))) return false;
  if (!Move(Staged(*file), Live(*file))) {
    if (file->hadLive) Move(Aside(*file), Live(*file));
    return false;
  }
  file->staged = false;
  file->replaced = true;
  return SetFileAttributesW(Live(*file), file->liveAttributes) != 0;
}

bool RestoreUndo::PutRunKeyBack() {
  const RWWString key(kLiveRunKey);
  if (m_runKeyExisted) return ConfigUtils::RestoreKey(key, ToRWWString(m_undoFile)) == 0;
  long rc = ConfigUtils::DeleteKey(key);
  return rc == 0 || rc == ERROR_FILE_NOT_FOUND;
}

bool RestoreUndo::Rollback() {
  bool ok = !m_runKeyChanging || PutRunKeyBack();
  if (ok && !m_undoFile.IsEmpty()) DeleteFileW(m_undoFile);
  if (!m_treeCopy.IsEmpty()) Remove(m_treeCopy);
  for (NodeFile& file : m_files) {
    if (file.replaced) {
      // The restored file may carry the old one's read-only mark, which a move would not
      // replace; the old file comes back with its own attributes.
      SetFileAttributesW(Live(file), FILE_ATTRIBUTE_NORMAL);
      bool back = file.hadLive ? Move(Aside(file), Live(file)) : Remove(Live(file));
      ok = ok && back;
      file.replaced = !back;
    }
    if (file.staged) Remove(Staged(file));
    file.staged = false;
  }
  return ok;
}

void RestoreUndo::Discard() {
  if (!m_undoFile.IsEmpty()) DeleteFileW(m_undoFile);
  if (!m_treeCopy.IsEmpty()) Remove(m_treeCopy);
  for (NodeFile& file : m_files) {
    if (file.replaced && file.hadLive) Remove(Aside(file));
    if (file.staged) Remove(Staged(file));
  }
}
