// PathFolder: a scratch folder that a test puts into PATH, behind entries that all lead to the
// current directory, so that a search honouring them would find the current directory first.
#pragma once

#include <string>

#include "tests/support/scratch_folder.h"

// The folder below the current directory that PATH names relatively, as "lib" and as "C:lib"
// (the scratch folders, and so the tests' current directories, are on drive C:).
extern const wchar_t kRelativePathFolder[];

class PathFolder : public ScratchFolder {
 public:
  // A fresh folder; PATH becomes ".", an empty entry, "lib", "C:lib", the folder, then PATH as
  // it was.
  PathFolder();
  // PATH as it was; the folder is removed.
  ~PathFolder();

 private:
  std::wstring m_previous;
  bool m_hadPath;
};
