// ScratchFolder: a fresh folder of one test (or one benchmark run) below the temporary folder,
// removed with all its files at the end.
#pragma once

#include <string>

// Deletes `folder` with its files (read-only ones too) and sub-folders; a missing folder is fine.
void RemoveFolderTree(const std::wstring& folder);
// Writes `bytes` to the file `path`, replacing it; false when it cannot be written whole.
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);
// Reads the whole file `path` into `bytes`, also while others have it open for writing, and
// without keeping it from being replaced; false, with `bytes` left as it was, when the file
// cannot be opened.
bool ReadFileBytes(const std::wstring& path, std::string& bytes);

class ScratchFolder {
 public:
  // Creates a new, empty folder with a name no other test or run uses; Path() stays empty when
  // no folder could be made.
  ScratchFolder();
  // Removes the folder and everything in it.
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder, without a trailing backslash; empty when it could not be made.
  const std::wstring& Path() const { return m_path; }
  // Path() + "\" + name.
  std::wstring File(const std::wstring& name) const;
  // Writes `bytes` to the file `name` in the folder (replacing it); false on failure.
  bool Write(const std::wstring& name, const std::string& bytes) const;
  // Reads the file `name`; false when it cannot be read.
  bool Read(const std::wstring& name, std::string& bytes) const;
  // True when the file `name` exists.
  bool Exists(const std::wstring& name) const;

 private:
  std::wstring m_path;
};
