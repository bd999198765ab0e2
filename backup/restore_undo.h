// What a restore keeps so that a step failing half-way can put the node back as it was: a copy
// of the live run-time key, and the node files replaced through temporaries beside them; and
// the copies of the backup's files that the restore installs once they are checked.
#pragma once

#include "backup/file_digest.h"
#include "framework/cstring.h"

class RestoreUndo {
 public:
  // `nodeBase` is the node's files without their extension (see NodeFileBase).
  explicit RestoreUndo(const CString& nodeBase);
  RestoreUndo(const RestoreUndo&) = delete;
  RestoreUndo& operator=(const RestoreUndo&) = delete;

  // Copies the saved tree `savedTree` to a new file of the temporary folder (SavedTreeCopy).
  // False when it cannot be copied.
  bool CopySavedTree(const CString& savedTree);
  const CString& SavedTreeCopy() const { return m_treeCopy; }

  // Saves the live run-time key to a new file of the temporary folder, or notes that there is
  // none. False when it cannot be saved.
  bool SaveLiveRunKey();
  // From here on Rollback puts the live run-time key back.
  void RunKeyChanging() { m_runKeyChanging = true; }

  // Copies "node<extension>" of the backup folder `folder` beside the node's own file with
  // `extension` (".set", ".res" or ".grp"), as "<node><extension>.restore-new", with plain
  // attributes whatever the backup's file has. False when the copy fails.
  bool StageNodeFile(const CString& folder, const wchar_t* extension);
  // True when the staged copy with `extension` holds the bytes that `expected` describes.
  bool StagedCopyIs(const wchar_t* extension, const FileDigest& expected);
  // Moves the node's file with `extension` aside ("<node><extension>.restore-old") and its
  // staged copy in its place, with the attributes the node's file had (a read-only file stays
  // read-only: the restore brings the backup's content back, not the file's protection). False
  // when a move fails; the node's file is then as it was.
  bool ReplaceNodeFile(const wchar_t* extension);

  // Puts back the live run-time key (once it was changing) and every replaced node file, and
  // removes the copies. False when a part of it failed; the undo file then stays.
  bool Rollback();
  // Drops what was kept once the restore has succeeded: the undo file, the set-aside files and
  // the copies. Every one goes whatever its attributes.
  void Discard();

 private:
  struct NodeFile {
    const wchar_t* extension;
    bool staged;
    bool replaced;
    bool hadLive;
    unsigned long liveAttributes;  // of the node's file before it was replaced
  };
  NodeFile* Find(const wchar_t* extension);
  bool PutRunKeyBack();
  CString Live(const NodeFile& file) const { return m_nodeBase + file.extension; }
  CString Staged(const NodeFile& file) const { return Live(file) + L".restore-new"; }
  CString Aside(const NodeFile& file) const { return Live(file) + L".restore-old"; }

  CString m_nodeBase;
  CString m_undoFile;  // empty until the live run-time key is saved
  CString m_treeCopy;  // empty until the saved tree is copied
  bool m_runKeyExisted = false;
  bool m_runKeyChanging = false;
  NodeFile m_files[3] = {{L".set", false, false, false, 0},
                         {L".res", false, false, false, 0},
                         {L".grp", false, false, false, 0}};
};
