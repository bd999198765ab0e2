// zqedit's backups and verify commands on good, damaged, unverified and foreign folders of the
// backup root: what they print, as text and as JSON, their exit codes, and that looking changes
// nothing; and the backup command's word on a comment that the log cannot keep exactly.
#include <windows.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "backup/backup.h"
#include "tests/backup/backup_fixture.h"
#include "tests/host/program_run.h"
#include "tests/support/child_process.h"
#include "tests/support/cstring_print.h"
#include "tests/support/registry_snapshot.h"

namespace {

using Json = nlohmann::json;

struct HostRun {
  long exitCode;
  std::string output;
};

// A program that cannot be started yields -1, which no row expects, and the output then says why
// the check failed.
HostRun Zqedit(const std::wstring& arguments) {
  ChildProcess child;
  if (!child.Start(L"zqedit.exe", arguments)) return {-1, "(not started)"};
  std::string output = child.ReadAll();
  return {child.ExitCode(), output};
}

// Keeps the low byte of each character, which gives the same text only for ASCII, such as the
// folder names passed in here.
std::string Utf8(const CString& text) {
  std::string out;
  for (int i = 0; i < text.GetLength(); ++i) out += static_cast<char>(text[i]);
  return out;
}

class BackupCommandsTest : public BackupTest {
 protected:
  // A verified backup, one whose node.grp changed since, one without its record, and a folder
  // that is no backup.
  void SetUp() override {
    // The registry value and the node files must be in place before the first DoBackup, as they
    // are what the three backups save.
    ScratchKey::SetText(L"Software\\Tavex\\KVX\\Run\\Settings", L"Mode", L"saved");
    WriteNodeFiles("node");
    m_good = Name(DoBackup(L"alice", L"before the upgrade"));
    m_damaged = Name(DoBackup(L"bob", L"nightly"));
    m_unverified = Name(DoBackup(L"carol", L"copied by hand"));
    // The file is overwritten after its backup was recorded, so its content no longer matches the
    // record although the file is still there.
    ASSERT_TRUE(WriteFileBytes(Folder(m_damaged) + L"\\node.grp", "changed"));
    // Only the record goes and the saved files stay, which is what separates "unverified" from
    // "damaged".
    ASSERT_TRUE(DeleteFileW((Folder(m_unverified) + L"\\backup.sha256").c_str()));
    ASSERT_TRUE(CreateDirectoryW(Folder("downloads").c_str(), nullptr));
  }

  static std::string Name(const CString& folder) {
    // Takes what follows the last backslash. Without one ReverseFind gives -1, so Mid starts at 0
    // and an empty path gives an empty name.
    return Utf8(folder.Mid(folder.ReverseFind(L'\\') + 1));
  }
  static std::wstring Folder(const std::string& name) {
    return std::wstring(kBackupRoot) + L"\\" + std::wstring(name.begin(), name.end());
  }
  static std::wstring Wide(const std::string& name) { return std::wstring(name.begin(), name.end()); }

  std::string m_good, m_damaged, m_unverified;
};

TEST_F(BackupCommandsTest, BackupsListsEveryFolderWithItsLogLineAndVerdict) {
  const HostRun run = Zqedit(L"backups --json");
  ASSERT_EQ(0, run.exitCode) << run.output;
  // With exceptions switched off, output that is no JSON becomes a discarded value, and the next
  // line fails with the output shown instead of the parser throwing.
  const Json listed = Json::parse(run.output, nullptr, false);
  ASSERT_FALSE(listed.is_discarded()) << run.output;

  // The "downloads" folder has no log line, so its user and comment are empty. An empty problem
  // list is written Json::array() because {} would make a null, which does not equal an empty
  // array.
  struct Row {
    std::string name, verdict, user, comment;
    Json problems;
  } rows[] = {
      {m_good, "verified", "alice", "before the upgrade", Json::array()},
      {m_damaged, "damaged", "bob", "nightly", {"node.grp differs from the integrity record"}},
      {m_unverified, "unverified", "carol", "copied by hand", Json::array()},
      {"downloads", "damaged", "", "",
       {"tavex.reg is missing", "node.res is missing", "node.grp is missing"}},
  };
  // The loop below only looks for expected names; the count is what catches an extra entry.
  ASSERT_EQ(4u, listed["backups"].size()) << run.output;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Json* found = nullptr;
    for (const Json& entry : listed["backups"]) {
      if (entry["name"] == row.name) found = &entry;
    }
    ASSERT_NE(nullptr, found) << run.output;
    EXPECT_EQ(row.verdict, (*found)["verdict"]);
    EXPECT_EQ(row.user, (*found)["user"]);
    EXPECT_EQ(row.comment, (*found)["comment"]);
    EXPECT_EQ(row.problems, (*found)["problems"]);
    // The date depends on when the test runs, so only its length is checked. The folder without a
    // log line must have one as well.
    EXPECT_EQ(16u, (*found)["date"].get<std::string>().size()) << (*found)["date"];
  }

  // The text form is only sampled: the damaged backup must appear, and its problem as an indented
  // line.
  const HostRun text = Zqedit(L"backups");
  ASSERT_EQ(0, text.exitCode) << text.output;
  EXPECT_NE(std::string::npos, text.output.find(m_damaged)) << text.output;
  EXPECT_NE(std::string::npos, text.output.find("    - node.grp differs from the integrity record"))
      << text.output;
}

TEST_F(BackupCommandsTest, VerifySaysWhatIsWrongAndChangesNothing) {
  // Both states are taken before the first run and compared after the last, so the runs with wrong
  // arguments are covered too.
  const RegistrySnapshot before = TakeRegistrySnapshot(L"Software\\Tavex");
  const std::string grp = FileBytes(NodeFile(L".grp"));
  // The exit code tells the verdicts apart: 0 for a match, 1 for a damaged or absent backup, 3 for
  // one without a record. Wrong arguments, tried after the loop, give 2. In the JSON row four
  // backslashes in the source are two in the output, which stand for one in the path.
  struct Row {
    std::wstring arguments;
    long exitCode;
    std::string output;
  } rows[] = {
      {Wide(m_good), 0, m_good + " verifies: every file matches its integrity record\r\n"},
      {Wide(m_damaged), 1,
       m_damaged + " does not verify:\r\n    - node.grp differs from the integrity record\r\n"},
      {Wide(m_unverified), 3,
       m_unverified + " reads back, but has no integrity record, so it could not be verified\r\n"},
      {L"nosuch --json", 1,
       "{\r\n  \"name\": \"nosuch\",\r\n  \"problems\": [\r\n"
       "    \"there is no backup folder C:\\\\kvxCfgBackups\\\\nosuch\"\r\n  ],\r\n"
       "  \"verdict\": \"damaged\"\r\n}\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.arguments));
    const HostRun run = Zqedit(L"verify " + row.arguments);
    EXPECT_EQ(row.exitCode, run.exitCode);
    EXPECT_EQ(row.output, run.output);
  }
  EXPECT_EQ(2, Zqedit(L"verify").exitCode) << "a name is needed";
  EXPECT_EQ(2, Zqedit(L"verify a b").exitCode) << "one name only";
  EXPECT_EQ(before, TakeRegistrySnapshot(L"Software\\Tavex"));
  // This key lies beside Software\\Tavex, not under it, so the snapshot comparison above would not
  // notice it.
  EXPECT_FALSE(ScratchKey::Exists(L"Software\\TavexTemp")) << "no twin is loaded";
  EXPECT_EQ(grp, FileBytes(NodeFile(L".grp")));
}

TEST_F(BackupCommandsTest, ACommentTheLogCannotKeepIsSaidBeforeTheBackup) {
  const std::string said =
      "zqedit: the backup log cannot keep the comment exactly (control characters become "
      "spaces, characters outside its code page are replaced); it will read: ";
  struct Row {
    const char* what;
    std::wstring comment;
    std::string err;     // standard error
    std::string logged;  // the last log line's comment
  } rows[] = {
      {"ordinary text", L"before the upgrade", "", "before the upgrade"},
      {"a forged second line", L"two\nfake\tline\there", said + "two fake line here\r\n",
       "two fake line here"},
      {"text outside the code page", L"\x65E5\x672C night", said + "?? night\r\n", "?? night"},
  };
  const std::wstring log = std::wstring(kBackupRoot) + L"\\backup.log";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string before = FileBytes(log);
    const ProgramRun run = RunProgram(L"zqedit.exe", L"backup \"" + row.comment + L"\"");
    EXPECT_EQ(0, run.exitCode) << run.err;
    EXPECT_EQ(row.err, run.err);
    const std::string root = "C:\\kvxCfgBackups\\";
    // Standard output must be the full path of the new backup and a line end, nothing before it.
    ASSERT_EQ(0u, run.out.find(root)) << run.out;
    // The first line end has to be the last two characters, which rules out a second line.
    ASSERT_EQ(run.out.size() - 2, run.out.find("\r\n")) << "one line: " << run.out;
    // Drops the root in front and the line end behind: with the 17 characters of the root, an
    // output of 27 leaves a name of 27 - 17 - 2 = 8.
    const std::string name = run.out.substr(root.size(), run.out.size() - root.size() - 2);
    const std::string after = FileBytes(log);
    // An assertion, not an expectation, because the substr below would throw if the log had become
    // shorter.
    ASSERT_EQ(before, after.substr(0, before.size())) << "the log is only appended to";
    const std::string added = after.substr(before.size());
    EXPECT_EQ(name + "\t", added.substr(0, name.size() + 1));
    // The search starts behind the tab that ends the name, so it finds the one after the user.
    // Everything from there on must be the comment and the line end, so a tab left in the comment
    // would show up here.
    EXPECT_EQ("\t" + row.logged + "\r\n", added.substr(added.find('\t', name.size() + 1)))
        << "one line of three fields: " << added;
    EXPECT_EQ(added.size() - 2, added.find("\r\n"));
  }
}

}  // namespace
