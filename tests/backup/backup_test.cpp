// DoBackup and GetBackupPath over a test installation: the folder and its files, the log line,
// the failure ends with and without gNoErrors.
#include <gtest/gtest.h>
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "backup/backup.h"
#include "backup/backup_name.h"
#include "iface/plugin_support.h"
#include "tests/backup/backup_fixture.h"
#include "tests/support/cstring_print.h"
#include "tests/support/registry_snapshot.h"
#include "tree/globals.h"

namespace {

// Tests compare the whole list of shown texts with this one, so it must match the box letter for
// letter.
const wchar_t kFailureText[] = L"An error occured while backing up.";

// Today's local date as a backup name begins, for example 121222 for 22 December 2026. The date
// can turn between this call and a backup, so a test that needs an exact name has to allow for
// midnight.
CString TodaysStamp() {
  __time64_t now = _time64(nullptr);
  std::tm date = {};
  _localtime64_s(&date, &now);
  return MakeDateStamp(date);
}

class DoBackupTest : public BackupTest {
 protected:
  // Adds values in two separate branches of the product key, so that a saved tree holds more than
  // the paths. Each node file gets eight bytes, such as "node set", which is the size the record
  // test expects.
  void SetUp() override {
    ScratchKey::SetText(L"Software\\Tavex\\KVX\\Run\\Settings", L"Mode", L"saved");
    ScratchKey::SetText(L"Software\\Tavex\\Corvane\\8.1", L"Build", L"42");
    WriteNodeFiles("node");
  }

  // Takes the bare name, such as 121222a; DoBackup itself returns the full path.
  std::wstring BackupFolder(const CString& name) const {
    return std::wstring(kBackupRoot) + L"\\" + Text(name);
  }
  std::string Log() const { return FileBytes(std::wstring(kBackupRoot) + L"\\backup.log"); }
};

TEST_F(BackupTest, BackupRootIsTheDriveOfTheRootPath) {
  struct Row {
    const char* what;
    const wchar_t* rootPath;
    const wchar_t* backupRoot;
  } rows[] = {
      {"a folder on C:", L"C:\\Tavex\\Install", L"C:\\kvxCfgBackups"},
      {"a bare drive", L"Q:", L"Q:\\kvxCfgBackups"},
      {"another drive", L"Q:\\elsewhere", L"Q:\\kvxCfgBackups"},
      {"no drive: the current drive", L"\\Tavex", L"\\kvxCfgBackups"},
      {"a network share has no drive part", L"\\\\server\\share\\x", L"\\kvxCfgBackups"},
      {"a relative path", L"relative\\x", L"\\kvxCfgBackups"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SetRootPath(row.rootPath);
    // A value that no row expects, so a call that left the argument untouched would fail the
    // comparison.
    CString path(L"sentinel");
    GetBackupPath(&path);
    EXPECT_EQ(CString(row.backupRoot), path);
  }
  // The current directory lies on C:, so a root without a drive lands on C: too.
  const DWORD attributes = GetFileAttributesW(kBackupRoot);
  EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      << "the backup root is created";
}

// What the process writes to standard output while `action` runs.
template <class Action>
std::string StandardOutputOf(const std::wstring& file, Action action) {
  // Text buffered before the switch must still go to the old output, or it would turn up in the
  // capture.
  fflush(stdout);
  int saved = _dup(_fileno(stdout));
  // Text mode writes each line feed as CR LF, which is why the expected output ends in "\r\n".
  int capture = _wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_TEXT,
                       _S_IREAD | _S_IWRITE);
  if (saved < 0 || capture < 0) return "(not captured)";
  _dup2(capture, _fileno(stdout));
  // The descriptor of stdout now refers to the file by itself, so this one is no longer needed.
  _close(capture);
  action();
  // Pushes the action's buffered output into the file before stdout is switched back; later it
  // would land in the real output and be lacking here.
  fflush(stdout);
  _dup2(saved, _fileno(stdout));
  _close(saved);
  return FileBytes(file);
}

TEST_F(BackupTest, EmptyRootPathIsReportedAndStillGivesABackupRoot) {
  SetRootPath(L"");
  CString path(L"sentinel");
  std::string printed = StandardOutputOf(m_network.File(L"stdout.txt"), [&] {
    GetBackupPath(&path);
  });
  EXPECT_EQ(CString(L"\\kvxCfgBackups"), path);
  EXPECT_EQ("ERROR:  Empty Tavex path!\r\n", printed);
  GetBackupPath(nullptr);  // nothing to fill, nothing done
}

TEST_F(DoBackupTest, SavesTheProductTreeAndTheNodeFiles) {
  // The stamp is taken on both sides of the backup because midnight may pass in between. The last
  // seven characters of the result, say 121222a, cut to six give the date that was used, and the
  // matching stamp serves for the checks below.
  const CString before = TodaysStamp();
  const CString result = DoBackup(L"first field", L"second field");
  const CString after = TodaysStamp();
  const CString stamp = result.Right(7).Left(6) == after ? after : before;

  EXPECT_EQ(CString(kBackupRoot) + L"\\" + stamp + L"a", result);
  EXPECT_TRUE(m_app.boxes.empty()) << testing::PrintToString(BoxTexts());
  const std::wstring folder = BackupFolder(stamp + L"a");
  EXPECT_EQ("node set", FileBytes(folder + L"\\node.set"));
  EXPECT_EQ("node res", FileBytes(folder + L"\\node.res"));
  EXPECT_EQ("node grp", FileBytes(folder + L"\\node.grp"));
  EXPECT_EQ(Narrow(stamp) + "a\tfirst field\tsecond field\r\n", Log());

  // The record: each file's size and SHA-256 (those of the node files worked out beforehand).
  const std::string record = FileBytes(folder + L"\\backup.sha256");
  const std::string tree = FileBytes(folder + L"\\tavex.reg");
  const std::string heading = "; size and SHA-256 of each file of this backup\r\n";
  const std::string treeLine = "tavex.reg\t" + std::to_string(tree.size()) + "\t";
  // Stops the test when the beginning differs, since the substr below needs a record at least this
  // long. The tree's size is read from the saved file because its content varies with the scratch
  // paths.
  ASSERT_EQ(heading + treeLine, record.substr(0, heading.size() + treeLine.size()));
  const std::string treeHash = record.substr(heading.size() + treeLine.size(), 64);
  EXPECT_EQ(std::string::npos, treeHash.find_first_not_of("0123456789abcdef")) << treeHash;
  // The tree's hash is taken from the record and checked only for its form, while everything
  // around it is compared exactly. This pins the order of the files, the line ends and the absence
  // of further lines.
  EXPECT_EQ(heading + treeLine + treeHash + "\r\n" +
                "node.set\t8\tb0813cc6eace687e92235fc648c061c7223d98478c085a05acfcd4c605f7158a\r\n"
                "node.res\t8\t9243d00ee55f566d2e90113f21066bf686e3e6a34bdefe9530d3d62f80289a4b\r\n"
                "node.grp\t8\teeddb0d5740e3c42c2b65e892d6cc15cd5f2b91ef1501a8dea386ad1ea47ec62\r\n",
            record);

  // The saved tree is the whole product key.
  ASSERT_EQ(0, ConfigUtils::RestoreKey(L"Software\\TavexTemp", (folder + L"\\tavex.reg").c_str()));
  EXPECT_EQ(TakeRegistrySnapshot(L"Software\\Tavex"), TakeRegistrySnapshot(L"Software\\TavexTemp"))
      << DescribeSnapshot(TakeRegistrySnapshot(L"Software\\TavexTemp"));
}

TEST_F(DoBackupTest, LaterBackupsTakeTheNextFreeNameAndAppendToTheLog) {
  const CString stamp = TodaysStamp();
  // The fixture removed the backup root, and CreateDirectoryW makes only the last folder of a
  // path, so the root has to come first.
  ASSERT_TRUE(CreateDirectoryW(kBackupRoot, nullptr));
  ASSERT_TRUE(CreateDirectoryW(BackupFolder(stamp + L"a").c_str(), nullptr));
  ASSERT_TRUE(WriteFileBytes(BackupFolder(stamp + L"b"), "a file, not a folder"));
  ASSERT_TRUE(WriteFileBytes(std::wstring(kBackupRoot) + L"\\backup.log", "earlier line\r\n"));

  // Suffix "a" is taken by a folder and "b" by a file, so this backup gets "c"; its own folder
  // then moves the next one on to "d".
  const CString third = DoBackup(L"x", L"y");
  const CString fourth = DoBackup(L"tab\there", L"line\nend");
  // After midnight the second name could start again at "a" under a new stamp, so the names below
  // hold for a single day only.
  if (TodaysStamp() != stamp) GTEST_SKIP() << "the date changed during the test";

  EXPECT_EQ(CString(kBackupRoot) + L"\\" + stamp + L"c", third);
  EXPECT_EQ(CString(kBackupRoot) + L"\\" + stamp + L"d", fourth);
  // A TAB or a line end inside an argument becomes a space: one backup, one line.
  EXPECT_EQ("earlier line\r\n" + Narrow(stamp) + "c\tx\ty\r\n" + Narrow(stamp) +
                "d\ttab here\tline end\r\n",
            Log());
  EXPECT_EQ("a file, not a folder", FileBytes(BackupFolder(stamp + L"b"))) << "passed over";
}

// The lines of `log`, each split at its TABs.
std::vector<std::vector<std::string>> LogLines(const std::string& log) {
  // Starting each line with one empty field keeps empty columns: "a\t\tb" gives three fields, the
  // middle one empty. Text after the last CR LF becomes an extra line marked "(unended)", so a
  // missing line end shows up in the count as well as in the content.
  std::vector<std::vector<std::string>> lines;
  size_t start = 0;
  for (size_t end = log.find("\r\n"); end != std::string::npos;
       start = end + 2, end = log.find("\r\n", start)) {
    std::vector<std::string> fields(1);
    for (size_t i = start; i < end; ++i) {
      if (log[i] == '\t') {
        fields.emplace_back();
      } else {
        fields.back() += log[i];
      }
    }
    lines.push_back(fields);
  }
  if (start != log.size()) lines.push_back({"(unended) " + log.substr(start)});
  return lines;
}

TEST_F(DoBackupTest, EachBackupIsOneLogLineOfThreeFieldsWhateverItsArguments) {
  ASSERT_EQ(1252u, GetACP()) << "the expected bytes below are those of code page 1252";
  // Control characters are replaced one for one: CR LF becomes two spaces, and so does the pair
  // \x7F\x85. The literals with \xFC are split because the letters "be" after it would otherwise
  // be read as more hex digits.
  struct Row {
    const char* what;
    const wchar_t* comment;
    const char* logged;       // the third field, in the log's code page
    const wchar_t* readBack;  // BackupLogField of the comment
  } rows[] = {
      {"ordinary text", L"before the upgrade: 2 files, ok?", "before the upgrade: 2 files, ok?",
       L"before the upgrade: 2 files, ok?"},
      {"a forged second line", L"two\nfake\tline\there", "two fake line here",
       L"two fake line here"},
      {"CR LF and a lone CR", L"a\r\nb\rc", "a  b c", L"a  b c"},
      {"other control characters", L"x\x1Ay\x0Bz\x7F\x85.", "x y z  .", L"x y z  ."},
      {"text of the code page", L"caf\xE9 \xFC" L"ber", "caf\xE9 \xFC" "ber", L"caf\xE9 \xFC" L"ber"},
      {"text outside the code page", L"\x65E5\x672C night", "?? night", L"?? night"},
  };
  std::vector<CString> names;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The wide form must match what the log gives when read back, so characters that the code page
    // lacks are already question marks here.
    EXPECT_EQ(std::wstring(row.readBack), Text(BackupLogField(row.comment)));
    const CString folder = DoBackup(L"user\tname", row.comment);
    ASSERT_FALSE(folder.IsEmpty());
    // Keeps the part after the last backslash, such as 121222a. Taking names from the results
    // rather than from a stamp keeps the test valid across midnight.
    names.push_back(folder.Mid(folder.ReverseFind(L'\\') + 1));
  }
  const std::vector<std::vector<std::string>> lines = LogLines(Log());
  // Must stop on a mismatch, because the loop uses the number of lines to index both rows and
  // names.
  ASSERT_EQ(sizeof rows / sizeof rows[0], lines.size()) << Log();
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(rows[i].what);
    EXPECT_EQ((std::vector<std::string>{Narrow(names[i]), "user name", rows[i].logged}), lines[i]);
  }
}

TEST_F(DoBackupTest, ANodeNameThatIsNoPlainFileNameMakesNoBackup) {
  // A file outside the network path that such a name would reach.
  ASSERT_TRUE(WriteFileBytes(m_network.Path() + L"\\..\\outside.res", "outside res"));
  const wchar_t* names[] = {L"..\\outside", L"sub/x", L"C:x", L"..", L".", L"a*b", L"a|b"};
  for (const wchar_t* name : names) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
    // Each name starts without a backup root, so a log or folder found below can come only from
    // its own call.
    RemoveFolderTree(kBackupRoot);
    ScratchKey::SetText(kPathsKey, L"NodeName", name);
    m_app.boxes.clear();

    EXPECT_EQ(CString(), DoBackup(L"one", L"two"));
    EXPECT_EQ(std::vector<std::wstring>{kFailureText}, BoxTexts());
    // A missing node file also ends with an empty result and the box, but leaves a folder and a
    // log line. Finding neither shows that the name was refused before the backup began.
    EXPECT_EQ("(missing)", Log());
    EXPECT_FALSE(FileExists(BackupFolder(TodaysStamp() + L"a"))) << "nothing is made";
  }
  // Lies beside the network folder, not inside it, so it is deleted separately.
  DeleteFileW((m_network.Path() + L"\\..\\outside.res").c_str());
}

TEST_F(DoBackupTest, FailuresEndEmptyWithTheBoxUnlessSilenced) {
  struct Row {
    const char* what;
    const wchar_t* missingNodeFile;  // removed from the network folder first
    bool noProductKey;               // the registry save fails
    int noErrors;
    bool succeeds;
    bool logged;
  } rows[] = {
      {"no .set file is no failure", L".set", false, 0, true, true},
      {"no .res file", L".res", false, 0, false, true},
      {"no .grp file", L".grp", false, 0, false, true},
      {"no .res file, silenced", L".res", false, 1, false, true},
      {"registry not saved", nullptr, true, 0, false, false},
      {"registry not saved, silenced", nullptr, true, 1, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    RemoveFolderTree(kBackupRoot);
    // Brings back the file that an earlier row deleted, so that each row lacks only its own.
    WriteNodeFiles("node");
    if (row.missingNodeFile) {
      ASSERT_TRUE(DeleteFileW(NodeFile(row.missingNodeFile).c_str()));
    }
    if (row.noProductKey) {
      // Deletes the paths too, as their key lies below this one; the end of the row writes them
      // again.
      ASSERT_EQ(ERROR_SUCCESS, ScratchKey::Delete(L"Software\\Tavex"));
    }
    gNoErrors = row.noErrors;
    m_app.boxes.clear();

    const CString stamp = TodaysStamp();
    const CString result = DoBackup(L"one", L"two");
    const std::wstring folder = BackupFolder(stamp + L"a");

    EXPECT_EQ(row.succeeds ? CString(folder.c_str()) : CString(), result);
    std::vector<std::wstring> expectedBoxes;
    // gNoErrors suppresses only the box: a silenced failure still returns an empty string.
    if (!row.succeeds && !row.noErrors) expectedBoxes.push_back(kFailureText);
    EXPECT_EQ(expectedBoxes, BoxTexts());
    if (!m_app.boxes.empty()) {
      // The low four bits hold the button set, so an icon flag does not affect the check.
      EXPECT_EQ(static_cast<UINT>(MB_OK), m_app.boxes[0].type & 0xF);
    }
    // A failed node file copy is still logged, whereas a failed registry save ends the backup
    // before the log line.
    EXPECT_EQ(row.logged ? Narrow(stamp) + "a\tone\ttwo\r\n" : std::string("(missing)"), Log());
    EXPECT_EQ(!row.noProductKey, FileExists(folder + L"\\tavex.reg"));
    // Each copy is attempted whatever became of the other.
    auto copied = [&row](const wchar_t* extension) {
      // Without a saved registry no node file is copied. Otherwise only the deleted one is
      // lacking: in the ".res" rows this gives true for ".set" and ".grp" and false for ".res".
      return !row.noProductKey &&
             !(row.missingNodeFile && std::wstring(row.missingNodeFile) == extension);
    };
    EXPECT_EQ(copied(L".set"), FileExists(folder + L"\\node.set"));
    EXPECT_EQ(copied(L".res"), FileExists(folder + L"\\node.res"));
    EXPECT_EQ(copied(L".grp"), FileExists(folder + L"\\node.grp"));
    EXPECT_TRUE(FileExists(folder)) << "a failed backup's folder stays";
    // The next row needs the paths for its backup and, if it deletes the product key again, a key
    // to delete.
    if (row.noProductKey) {
      ScratchKey::SetText(kPathsKey, L"NetworkPath", m_network.Path());
      ScratchKey::SetText(kPathsKey, L"NodeName", kTestNode);
      SetRootPath(m_root.Path());
    }
  }
}

}  // namespace
