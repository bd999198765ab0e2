// zqedit diff: a backup compared with the live node or another backup, as text and as JSON,
// with its exit code (0 none, 1 some, 2 wrong arguments) and standard error kept apart; and the
// restore it previews, with its boxes answered from standard input.
#include <windows.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "backup/backup.h"
#include "tests/backup/backup_fixture.h"
#include "tests/host/program_run.h"
#include "tests/support/registry_snapshot.h"

namespace {

using Json = nlohmann::json;

const wchar_t kSettings[] = L"Software\\Tavex\\KVX\\Run\\Settings";
const char kRes[] = R"({"format": 1, "plugins": [{"name": "Print", "label": "Printing"}]})";
// ChangeTheNode looks for "Working days" in this text, so the two have to change together.
const char kGrp[] = R"({"format": 1, "groups": [{"name": "Help desk", "desc": "Working days"}]})";

class DiffCommandTest : public BackupTest {
 protected:
  // The backup comes last, so each test starts with a node that equals its backup m_name.
  void SetUp() override {
    ScratchKey::SetText(kSettings, L"Mode", L"saved");
    ASSERT_TRUE(WriteFileBytes(NodeFile(L".res"), kRes));
    ASSERT_TRUE(WriteFileBytes(NodeFile(L".grp"), kGrp));
    m_name = Backup();
  }

  static std::string Backup() {
    const CString folder = DoBackup(L"test", L"diff");
    // An ASSERT cannot stand here because it returns without a value, which a function returning a
    // string does not allow.
    EXPECT_FALSE(folder.IsEmpty());
    return Narrow(folder.Mid(folder.ReverseFind(L'\\') + 1));
  }

  // The run with Unix line ends.
  static ProgramRun Zqedit(const std::string& arguments) {
    // Widens byte by byte, so the arguments have to be ASCII.
    ProgramRun run = RunProgram(L"zqedit.exe", std::wstring(arguments.begin(), arguments.end()));
    run.out = Unix(run.out);
    run.err = Unix(run.err);
    return run;
  }

  // The node after the backup: another run-time value and another group description.
  void ChangeTheNode() const {
    // Makes exactly one change in the run-time key and one in the groups file, which the counts in
    // the tests rely on. The new groups text is built from kGrp and not from the file, so calling
    // this again gives the same node.
    ScratchKey::SetText(kSettings, L"Mode", L"live");
    std::string grp = kGrp;
    // 12 is the length of "Working days".
    grp.replace(grp.find("Working days"), 12, "Weekends");
    ASSERT_TRUE(WriteFileBytes(NodeFile(L".grp"), grp));
  }

  std::string m_name;
};

TEST_F(DiffCommandTest, ABackupOfTheNodeAsItIsHasNoDifferences) {
  const RegistrySnapshot before = TakeRegistrySnapshot(L"Software\\Tavex");
  const ProgramRun run = Zqedit("diff " + m_name);
  ASSERT_TRUE(run.started);
  EXPECT_EQ(0, run.exitCode) << run.out << run.err;
  // Position 0 means that the output begins with this line.
  EXPECT_EQ(0u, run.out.find("restoring " + m_name + " over the node would change nothing\n"))
      << run.out;
  EXPECT_NE(std::string::npos, run.out.find("  = key Common\\Paths kept: this machine's "
                                            "installation paths\n"))
      << run.out;
  EXPECT_EQ("", run.err);
  // Together with the file check below this shows that comparing leaves the node as it was.
  EXPECT_EQ(before, TakeRegistrySnapshot(L"Software\\Tavex"));
  EXPECT_EQ(kGrp, FileBytes(NodeFile(L".grp")));
}

TEST_F(DiffCommandTest, TheDifferencesAreListedByAreaAndAsJson) {
  ChangeTheNode();
  const ProgramRun text = Zqedit("diff " + m_name);
  EXPECT_EQ(1, text.exitCode) << text.out << text.err;
  EXPECT_EQ("", text.err);
  // Each difference reads in the direction of a restore: the node's present value, an arrow (the
  // three escaped bytes, in UTF-8), then the backup's value. The std::string wrappers give all the
  // list's elements one type, without which the loop over a braced list does not compile.
  for (const std::string& line :
       {"restoring " + m_name + " over the node would change 2 items:\n",
        std::string("Run-time key (1):\n"),
        std::string("  ~ value Settings \"Mode\": REG_SZ \"live\" \xe2\x86\x92 REG_SZ \"saved\"\n"),
        std::string("Groups and schedules (.grp) (1):\n"),
        std::string("  ~ group Help desk: description: Weekends \xe2\x86\x92 Working days\n")}) {
    EXPECT_NE(std::string::npos, text.out.find(line)) << line << " not in\n" << text.out;
  }

  const ProgramRun json = Zqedit("diff " + m_name + " --json");
  EXPECT_EQ(1, json.exitCode) << json.err;
  const Json document = Json::parse(json.out, nullptr, false);
  ASSERT_FALSE(document.is_discarded()) << json.out;
  EXPECT_EQ(m_name, document["backup"]);
  // Null stands for the live node, as no second backup was named.
  EXPECT_TRUE(document["other"].is_null());
  EXPECT_EQ(2, document["changes"]);
  // Areas without a difference are listed too, so there are four although only two changed. The
  // groups are third, as in the summary line a restore prints.
  ASSERT_EQ(4u, document["areas"].size());
  const Json& grp = document["areas"][2];
  EXPECT_EQ("grp", grp["area"]);
  EXPECT_EQ(1, grp["changes"]);
  // The whole object is compared, so a missing or additional field fails the test, while the order
  // of the fields does not matter.
  EXPECT_EQ((Json{{"kind", "changed"},
                  {"type", "group"},
                  {"name", "Help desk"},
                  {"field", "description"},
                  {"before", "Weekends"},
                  {"after", "Working days"},
                  {"text", "group Help desk: description: Weekends \xe2\x86\x92 Working days"}}),
            grp["differences"][0]);
}

TEST_F(DiffCommandTest, TwoBackupsAreComparedWithEachOther) {
  ChangeTheNode();
  const std::string second = Backup();
  // The node now differs from both backups. The output must still show "live" against "saved",
  // which proves that the second backup is read and not the node.
  ScratchKey::SetText(kSettings, L"Mode", L"third");
  const ProgramRun run = Zqedit("diff " + m_name + " " + second);
  EXPECT_EQ(1, run.exitCode) << run.out << run.err;
  EXPECT_NE(std::string::npos,
            run.out.find("restoring " + m_name + " over backup " + second + " would change 2"))
      << run.out;
  EXPECT_NE(std::string::npos, run.out.find("REG_SZ \"live\" \xe2\x86\x92 REG_SZ \"saved\""))
      << run.out;
  // A backup compared with itself is the case without differences, exit code 0.
  EXPECT_EQ(0, Zqedit("diff " + second + " " + second).exitCode);
}

TEST_F(DiffCommandTest, ARestoreSaysHowManyChangesItAppliedPerArea) {
  ChangeTheNode();
  const ProgramRun run = Zqedit("restore --yes " + m_name);
  EXPECT_EQ(0, run.exitCode) << run.out << run.err;
  // The two changes of ChangeTheNode appear as 1 for the run-time key and 1 for .grp, with the
  // untouched areas counted as 0.
  EXPECT_NE(std::string::npos,
            run.out.find("restored from " + m_name +
                         "; changes applied: run-time key 1, .res 0, .grp 1, .set 0\n"))
      << run.out;
  EXPECT_EQ(kGrp, FileBytes(NodeFile(L".grp"))) << "the backup's groups are back";
  EXPECT_EQ(0, Zqedit("diff " + m_name).exitCode) << "nothing is left to change";
}

TEST_F(DiffCommandTest, WithAskTheRestoresBoxesAreAnsweredFromInputAndItsEndIsCancel) {
  // Every answer is one line holding a button's number. "yes" is no such number, so that row runs
  // on to the end of input and is cancelled like the empty one. The last row needs three lines,
  // one for each box.
  struct Row {
    const char* what;
    std::string input;
    long exitCode;
    const char* answered;
  } rows[] = {
      {"end of input at once", "", 1, "[answered at the end of input] Cancel"},
      {"an answer that is no button, then the end", "yes\n", 1,
       "[answered at the end of input] Cancel"},
      // This node has no product versions: two boxes say so before the version question.
      {"the first button at each of the three boxes", "1\n1\n1\n", 0, "press 1..2:"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Repeated for each row, so that every restore has something to change whatever the row before
    // left behind.
    ChangeTheNode();
    const std::string before = FileBytes(NodeFile(L".grp"));
    // Zqedit passes no input, so the program is run directly here and the line ends of its error
    // text are converted by hand.
    ProgramRun run = RunProgram(
        L"zqedit.exe", L"--ask restore --yes " + std::wstring(m_name.begin(), m_name.end()),
        &row.input);
    run.err = Unix(run.err);
    EXPECT_EQ(row.exitCode, run.exitCode) << run.out << run.err;
    EXPECT_NE(std::string::npos, run.err.find("[message box]")) << run.err;
    EXPECT_NE(std::string::npos, run.err.find(row.answered)) << run.err;
    if (row.exitCode != 0)
      EXPECT_EQ(before, FileBytes(NodeFile(L".grp"))) << "a cancelled restore changes nothing";
    else
      EXPECT_EQ(kGrp, FileBytes(NodeFile(L".grp"))) << "the backup's groups are back";
  }
}

TEST_F(DiffCommandTest, WrongArgumentsAreUsageErrorsThatSayWhatWasWrong) {
  // The first two rows have the wrong number of arguments and get the hint about --help; the last
  // two have the right number but name no usable folder, so they get the error alone. A name with
  // a path in it is refused as a name, not reported as missing.
  struct Row {
    const char* arguments;
    const char* error;
  } rows[] = {
      {"diff", "zqedit: diff needs BACKUP\nRun \"zqedit --help\" for the commands and their arguments.\n"},
      {"diff a b c", "zqedit: \"c\" is one argument too many for diff\n"
                     "Run \"zqedit --help\" for the commands and their arguments.\n"},
      {"diff 991231a", "zqedit: there is no backup folder C:\\kvxCfgBackups\\991231a\n"},
      {"diff ..\\x", "zqedit: \"..\\x\" is not the name of a backup folder\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments);
    const ProgramRun run = Zqedit(row.arguments);
    // 2 keeps an error apart from 1, which means that differences were found.
    EXPECT_EQ(2, run.exitCode);
    EXPECT_EQ(row.error, run.err);
    EXPECT_EQ("", run.out);
  }
  // With --json the error is a document on standard output, and its "status" repeats the exit
  // code.
  const ProgramRun json = Zqedit("diff 991231a --json");
  EXPECT_EQ(2, json.exitCode);
  EXPECT_EQ(
      (Json{{"error", "there is no backup folder C:\\kvxCfgBackups\\991231a"}, {"status", 2}}),
      Json::parse(json.out, nullptr, false));
}

}  // namespace
