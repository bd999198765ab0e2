// ScratchDir: a fresh folder below the temporary folder for generated data, removed with its
// files when the owner goes.
#pragma once

#include <string>

class ScratchDir {
 public:
  // Creates a new, empty folder named after this process; Path() is empty when that failed.
  ScratchDir();
  // Removes the files in the folder and the folder itself (the folder holds no sub-folders).
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // The folder without a trailing backslash; empty when it could not be made.
  const std::wstring& Path() const { return m_path; }

 private:
  std::wstring m_path;
};
