// VerifyBackup: a backup verifies only while every file matches its integrity record and reads
// back; one without a record is told apart; damaged, foreign and missing folders are named
// with what is wrong, and nothing is changed by looking.
#include <gtest/gtest.h>

#include "backup/backup.h"
#include "backup/backup_check.h"
#include "iface/plugin_support.h"
#include "tests/backup/backup_fixture.h"
#include "tests/support/cstring_print.h"
#include "tests/support/registry_snapshot.h"

namespace {

// Copies the list into a vector in its own order, so that a test compares all problems in one
// EXPECT_EQ and the order counts too. GetNext returns the element at pos and moves pos on, to null
// after the last, so an empty list gives an empty vector.
std::vector<std::wstring> Lines(const CList<CString, CString&>& list) {
  std::vector<std::wstring> lines;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) lines.push_back(Text(list.GetNext(pos)));
  return lines;
}

class VerifyBackupTest : public BackupTest {
 protected:
  // Makes a real backup of a registry value and the node files. The ASSERT matters: a fatal
  // failure here makes gtest skip the test body, which would otherwise verify an empty name.
  void SetUp() override {
    ScratchKey::SetText(L"Software\\Tavex\\KVX\\Run\\Settings", L"Mode", L"saved");
    WriteNodeFiles("node");
    const CString folder = DoBackup(L"test", L"verify");
    ASSERT_FALSE(folder.IsEmpty());
    // DoBackup returns the folder's path, while VerifyBackup takes the bare name:
    // C:\kvxCfgBackups\x becomes x.
    m_name = folder.Mid(folder.ReverseFind(L'\\') + 1);
  }

  std::wstring File(const wchar_t* name) const {
    return std::wstring(kBackupRoot) + L"\\" + Text(m_name) + L"\\" + name;
  }

  // Verifies `name`; the problems found.
  int Verify(const CString& name, std::vector<std::wstring>& problems) {
    CList<CString, CString&> found;
    // The list is handed over with an entry in it, so each exact comparison of the problems also
    // proves that VerifyBackup empties the list first. It is a named variable because AddTail of
    // this list takes a CString&, which a temporary does not bind to.
    CString sentinel(L"sentinel");
    found.AddTail(sentinel);
    int verdict = VerifyBackup(name, &found);
    problems = Lines(found);
    return verdict;
  }

  CString m_name;
};

TEST_F(VerifyBackupTest, AFreshBackupVerifiesAndLookingChangesNothing) {
  const RegistrySnapshot before = TakeRegistrySnapshot(L"Software\\Tavex");
  std::vector<std::wstring> problems;
  EXPECT_EQ(kBackupVerified, Verify(m_name, problems));
  EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
  EXPECT_EQ(before, TakeRegistrySnapshot(L"Software\\Tavex"));
  EXPECT_FALSE(ScratchKey::Exists(L"Software\\TavexTemp")) << "no twin is loaded";
  // The live file still holds what WriteNodeFiles("node") put there.
  EXPECT_EQ("node grp", FileBytes(NodeFile(L".grp")));
  EXPECT_EQ(kBackupVerified, VerifyBackup(m_name, nullptr)) << "the problems are optional";
}

TEST_F(VerifyBackupTest, EachFaultIsNamed) {
  struct Row {
    // One way to damage the backup and exactly what must be said of it, in order. "node grq" has
    // the length of "node grp", so only the contents give it away, while "node res!" is one byte
    // longer. A lost node.res is told twice, as a file a backup must have and as one the record
    // lists; a lost node.set only as listed.
    const char* what;
    const wchar_t* file;      // in the backup folder
    const char* bytes;        // written over it; null deletes it
    int verdict;
    std::vector<std::wstring> problems;
  } rows[] = {
      {"no record: it reads back, unverified", L"backup.sha256", nullptr, kBackupUnverified, {}},
      {"a node file changed", L"node.grp", "node grq", kBackupDamaged,
       {L"node.grp differs from the integrity record"}},
      {"a node file grown", L"node.res", "node res!", kBackupDamaged,
       {L"node.res differs from the integrity record"}},
      {"a listed node.set gone", L"node.set", nullptr, kBackupDamaged,
       {L"node.set is missing, though the integrity record lists it"}},
      {"node.res gone", L"node.res", nullptr, kBackupDamaged,
       {L"node.res is missing", L"node.res is missing, though the integrity record lists it"}},
      {"the saved tree gone", L"tavex.reg", nullptr, kBackupDamaged,
       {L"tavex.reg is missing", L"tavex.reg is missing, though the integrity record lists it"}},
      {"the record cut", L"backup.sha256", "; size and SHA-256 of each file of this backup\r\n"
                                           "tavex.reg\t1", kBackupDamaged,
       {L"the integrity record backup.sha256 is damaged"}},
      {"a record that lists nothing", L"backup.sha256",
       "; size and SHA-256 of each file of this backup\r\n", kBackupDamaged,
       {L"the integrity record does not list tavex.reg", L"node.set is not in the integrity record",
        L"the integrity record does not list node.res",
        L"the integrity record does not list node.grp"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Read before the damage and written back at the end of the round, since the rows share one
    // backup: each must start from an undamaged one, or its problems would include those of the
    // row before.
    std::string kept = FileBytes(File(row.file));
    if (row.bytes) {
      ASSERT_TRUE(WriteFileBytes(File(row.file), row.bytes));
    } else {
      ASSERT_TRUE(DeleteFileW(File(row.file).c_str()));
    }
    std::vector<std::wstring> problems;
    // EXPECT, not ASSERT, so that a wrong verdict still reaches the line that puts the file back
    // and the other rows run.
    EXPECT_EQ(row.verdict, Verify(m_name, problems));
    EXPECT_EQ(row.problems, problems);
    ASSERT_TRUE(WriteFileBytes(File(row.file), kept));
  }
}

TEST_F(VerifyBackupTest, ForeignAndMissingFoldersAreNoBackups) {
  // A folder of the backup root that holds a saved tree of another key.
  const std::wstring foreign = std::wstring(kBackupRoot) + L"\\foreign";
  ASSERT_TRUE(CreateDirectoryW(foreign.c_str(), nullptr));
  // The key lies outside Software\Tavex, so the saved tree is well formed and only its root is
  // wrong.
  ScratchKey::SetText(L"Software\\TavexTemp\\Elsewhere", L"v", L"x");
  ASSERT_EQ(0, ConfigUtils::BackupKey(L"Software\\TavexTemp\\Elsewhere",
                                      (foreign + L"\\tavex.reg").c_str()));
  // Both node files are there, so that the foreign key is the one problem left to name.
  ASSERT_TRUE(WriteFileBytes(foreign + L"\\node.res", "res"));
  ASSERT_TRUE(WriteFileBytes(foreign + L"\\node.grp", "grp"));
  // A file where a folder is expected gets the same answer as a name that does not exist.
  ASSERT_TRUE(WriteFileBytes(std::wstring(kBackupRoot) + L"\\plain file", "not a folder"));

  struct Row {
    const wchar_t* name;
    std::vector<std::wstring> problems;
  } rows[] = {
      {L"foreign", {L"tavex.reg saves the key Software\\TavexTemp\\Elsewhere, not Software\\Tavex"}},
      {L"nosuch", {L"there is no backup folder C:\\kvxCfgBackups\\nosuch"}},
      {L"plain file", {L"there is no backup folder C:\\kvxCfgBackups\\plain file"}},
      {L"..", {L"\"..\" is not the name of a backup folder"}},
      {L"a\\b", {L"\"a\\b\" is not the name of a backup folder"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(row.name)));
    std::vector<std::wstring> problems;
    // These names have no verdict of their own: they count as damaged, and only the problem text
    // tells a refused name from a missing folder or a foreign tree.
    EXPECT_EQ(kBackupDamaged, Verify(row.name, problems));
    EXPECT_EQ(row.problems, problems);
  }
}

}  // namespace
