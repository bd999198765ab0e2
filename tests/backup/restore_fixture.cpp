// DoRestoreTest: the backup and the live state that the restore tests start from.
#include "tests/backup/restore_fixture.h"

#include "backup/backup.h"
#include "iface/system_log.h"
#include "tests/support/cstring_print.h"

const wchar_t kSettingsKey[] = L"Software\\Tavex\\KVX\\Run\\Settings";
const wchar_t kProductKey[] = L"Software\\Tavex\\Corvane";
const wchar_t kSame[] = L"Same version!";

std::wstring Value(const std::wstring& key, const wchar_t* name) {
  std::wstring value = L"(missing)";
  ScratchKey::GetText(key, name, value);
  return value;
}

void MakeVersions(std::initializer_list<const wchar_t*> versions) {
  // Deleting first removes the versions of an earlier call; an empty list therefore leaves no
  // product key at all.
  ScratchKey::Delete(kProductKey);
  for (const wchar_t* version : versions) {
    ScratchKey::SetText(std::wstring(kProductKey) + L"\\" + version, L"Build", L"1");
  }
}

void DoRestoreTest::SetUp() {
  MakeVersions({L"8.1"});
  ScratchKey::SetText(kSettingsKey, L"Mode", L"backup");
  ScratchKey::SetText(kPathsKey, L"Marker", L"backup's");
  ScratchKey::SetText(L"Software\\Tavex\\Other", L"v", L"backup other");
  WriteNodeFiles("backup");
  // The backup has to be taken before MakeLiveState overwrites the same keys and node files, or
  // both states would be alike.
  m_name = MakeBackup();
  ASSERT_FALSE(m_name.IsEmpty());
  MakeLiveState();
}

CString DoRestoreTest::MakeBackup() {
  CString folder = DoBackup(L"test", L"restore");
  // Keeps what follows the last backslash: in C:\b\x it stands at 4, so Mid(5) gives "x". An empty
  // result from DoBackup stays empty, which SetUp checks.
  return folder.Mid(folder.ReverseFind(L'\\') + 1);
}

void DoRestoreTest::MakeLiveState() {
  ScratchKey::SetText(kSettingsKey, L"Mode", L"live");
  // Exists only in the live state, so its absence after a restore proves that the run-time key was
  // replaced, not merged.
  ScratchKey::SetText(L"Software\\Tavex\\KVX\\Run\\Extra", L"v", L"live only");
  ScratchKey::SetText(kPathsKey, L"Marker", L"machine's");
  ScratchKey::SetText(L"Software\\Tavex\\Other", L"v", L"live other");
  SetRootPath(m_liveRoot.Path());
  WriteNodeFiles("live");
}

std::string DoRestoreTest::EventLog() const {
  return FileBytes(m_liveRoot.File(SV_EVENT_LOG_FILE));
}
