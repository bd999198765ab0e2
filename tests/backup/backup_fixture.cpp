// BackupTest: the installation, folders and boxes of the backup and restore tests.
#include "tests/backup/backup_fixture.h"

#include "iface/services.h"
#include "tree/globals.h"

const wchar_t kTestNode[] = L"TESTNODE";
const wchar_t kPathsKey[] = L"SOFTWARE\\Tavex\\KVX\\Run\\Common\\Paths";
const wchar_t kBackupRoot[] = L"C:\\kvxCfgBackups";

std::string FileBytes(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "(missing)";
  std::string bytes;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
  CloseHandle(file);
  return bytes;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size();
  CloseHandle(file);
  return ok;
}

bool FileExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

CurrentDirectory::CurrentDirectory(const std::wstring& folder) {
  wchar_t previous[MAX_PATH] = L"";
  GetCurrentDirectoryW(MAX_PATH, previous);
  m_previous = previous;
  SetCurrentDirectoryW(folder.c_str());
}

CurrentDirectory::~CurrentDirectory() { SetCurrentDirectoryW(m_previous.c_str()); }

BackupTest::BackupTest() : m_savedNoErrors(gNoErrors) {
  RemoveFolderTree(kBackupRoot);
  RegistryTree::SetText(kPathsKey, L"NetworkPath", m_network.Path());
  RegistryTree::SetText(kPathsKey, L"NodeName", kTestNode);
  SetRootPath(m_root.Path());
  gNoErrors = 0;
}

BackupTest::~BackupTest() {
  gNoErrors = m_savedNoErrors;
  RemoveFolderTree(kBackupRoot);
}

void BackupTest::SetRootPath(const std::wstring& folder) {
  RegistryTree::SetText(kPathsKey, L"RootPath", folder);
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
