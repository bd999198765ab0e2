// BackupTest: the installation, folders and boxes of the backup and restore tests.
#include "tests/backup/backup_fixture.h"

#include "iface/services.h"
#include "tree/globals.h"

// Sets up the installation that the backup tests run against and helps them read the results. The
// constructor writes the network path, node name and root path to the registry, and SetRootPath
// has the program reload them. Tests then compare files through FileBytes and message boxes
// through BoxTexts. The code under test shares the global gNoErrors, so its old value is kept and
// put back.
const wchar_t kTestNode[] = L"TESTNODE";
const wchar_t kPathsKey[] = L"SOFTWARE\\Tavex\\KVX\\Run\\Common\\Paths";
const wchar_t kBackupRoot[] = L"C:\\kvxCfgBackups";

std::string FileBytes(const std::wstring& path) {
  std::string bytes;
  return ReadFileBytes(path, bytes) ? bytes : "(missing)";
}

std::string Narrow(const CString& text) {
  std::string out;
  for (int i = 0; i < text.GetLength(); ++i) out += static_cast<char>(text[i]);
  return out;
}

bool FileExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

BackupTest::BackupTest() : m_savedNoErrors(gNoErrors) {
  // A folder left by an earlier run would push the day's first backup from suffix "a" to a later
  // one.
  RemoveFolderTree(kBackupRoot);
  ScratchKey::SetText(kPathsKey, L"NetworkPath", m_network.Path());
  ScratchKey::SetText(kPathsKey, L"NodeName", kTestNode);
  // Goes last, so that its reload runs with all three path values in place.
  SetRootPath(m_root.Path());
  gNoErrors = 0;
}

BackupTest::~BackupTest() {
  gNoErrors = m_savedNoErrors;
  RemoveFolderTree(kBackupRoot);
}

void BackupTest::SetRootPath(const std::wstring& folder) {
  ScratchKey::SetText(kPathsKey, L"RootPath", folder);
  ReloadKVXPath();
}

std::wstring BackupTest::NodeFile(const wchar_t* extension) const {
  return m_network.File(std::wstring(kTestNode) + extension);
}

void BackupTest::WriteNodeFiles(const std::string& prefix) const {
  ASSERT_TRUE(WriteFileBytes(NodeFile(L".set"), prefix + " set"));
  ASSERT_TRUE(WriteFileBytes(NodeFile(L".res"), prefix + " res"));
  ASSERT_TRUE(WriteFileBytes(NodeFile(L".grp"), prefix + " grp"));
}

std::vector<std::wstring> BackupTest::BoxTexts() const {
  std::vector<std::wstring> texts;
  for (const ScriptedApp::Box& box : m_app.boxes) {
    texts.emplace_back(static_cast<const wchar_t*>(box.text));
  }
  return texts;
}
