// InstalledNode: an installation of its own for one test, whose default node's plug-ins and
// cores the test writes as node-store text.
#pragma once

#include <string>

#include "tests/support/scratch_folder.h"
#include "tests/support/scratch_key.h"

// Starts from no product keys, points the installation's network path at a fresh scratch
// folder and names the default node `kNode`. Everything is removed at the end.
class InstalledNode {
 public:
  static const wchar_t kNode[];

  InstalledNode();

  // Writes the default node's ".res" file with `pluginsJson` and `coresJson` (JSON arrays of
  // plug-in entries as the node store reads them). False when the file cannot be written.
  bool WriteRes(const std::string& pluginsJson, const std::string& coresJson = "[]") const;
  // Writes the default node's ".grp" file with `groupsJson` (a JSON array of groups as the node
  // store reads them). False when the file cannot be written.
  bool WriteGroups(const std::string& groupsJson) const;
  // The network path with the node files.
  const ScratchFolder& Folder() const { return m_folder; }
  // The full path of the default node's file with `extension` (".grp", ".res", ".set").
  std::wstring NodeFile(const wchar_t* extension) const;
  // What the default node's ".grp" holds now (empty when it cannot be read).
  std::string GrpBytes() const;

 private:
  ScratchKey m_product;
  ScratchFolder m_folder;
};
