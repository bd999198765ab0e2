// BackupTest: a test installation whose root and network paths are scratch folders on drive C:,
// no product keys but the paths, an empty backup root, the current directory in the root
// folder (so "C:Run.reg" lands there), and a scripted application for the message boxes.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "framework/cstring.h"
#include "tests/support/current_directory.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/scratch_key.h"
#include "tests/support/scripted_app.h"

// The node name of the test installation and the key of its paths.
extern const wchar_t kTestNode[];
extern const wchar_t kPathsKey[];
// The backup root that a root path on drive C: gives.
extern const wchar_t kBackupRoot[];

// The whole file, or "(missing)" when it cannot be read.
std::string FileBytes(const std::wstring& path);
// The text of `text`, each unit cut to a byte (the names and paths of these tests are ASCII).
std::string Narrow(const CString& text);
// True when `path` names an existing file or folder.
bool FileExists(const std::wstring& path);

class BackupTest : public testing::Test {
 protected:
  BackupTest();
  ~BackupTest() override;

  // Points the installation's root path at `folder` and has it read anew.
  static void SetRootPath(const std::wstring& folder);
  // The node's file with `extension` (".set" ...) in the network folder.
  std::wstring NodeFile(const wchar_t* extension) const;
  // Writes the node's three files with `prefix` + " set", " res", " grp".
  void WriteNodeFiles(const std::string& prefix) const;
  // The texts of the boxes shown so far.
  std::vector<std::wstring> BoxTexts() const;

  ScratchKey m_product{L"Software\\Tavex"};
  ScratchKey m_twin{L"Software\\TavexTemp"};
  ScratchFolder m_root;
  ScratchFolder m_network;
  CurrentDirectory m_directory{m_root.Path()};
  ScriptedApp m_app;
  int m_savedNoErrors;
};
