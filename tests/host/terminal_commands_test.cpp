// zqedit's terminal conventions, run as a user runs the program: usage on standard output when
// asked for and on standard error after a mistake, the groups and a schedule drawn as text under
// a 24-hour ruler, the --json forms, and the window when no command is given.
#include <windows.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "install/install_hooks.h"
#include "tests/host/editor_test_node.h"
#include "tests/host/program_run.h"
#include "tests/support/child_process.h"
#include "tests/support/installed_node.h"
#include "tests/support/scratch_folder.h"

namespace {

using Json = nlohmann::json;

// Runs zqedit.exe as a child process against a small installed node and compares its exit code,
// standard output and standard error with the expected words. The fixture writes the node and
// installs before each test; RunProgram then starts the program for one command line and hands
// back what it printed and how it ended. One convention holds throughout: exit code 0 with results
// on standard output, 1 when a command fails and 2 when the command line itself is wrong. The last
// test opens the editor's window instead and closes it by message.
const char kRuler[] =
    "00  01  02  03  04  05  06  07  08  09  10  11  12  13  14  15  16  17  18  19  20  21  22  "
    "23  24";

// A row of the text grid: `label` padded to ten columns, then a character per quarter hour.
std::string Row(const std::string& label, int fromQuarter, int toQuarter) {
  // The label must have at most ten characters, since the padding is what is left of ten.
  std::string row = label + std::string(10 - label.size(), ' ');
  // The end is exclusive: quarters 32 to 48 are 08:00 to 12:00 and give 32 dots, 16 marks and 48
  // dots.
  for (int quarter = 0; quarter < 96; ++quarter)
    row += quarter >= fromQuarter && quarter < toQuarter ? '#' : '.';
  return row;
}

class TerminalCommandsTest : public testing::Test {
 protected:
  // The node is written before install() runs, and a failure of either ends the test before a
  // program is started. Tests may damage the node's files, as each one begins with a freshly
  // written node.
  void SetUp() override {
    ASSERT_TRUE(WriteEditorTestNode(m_node));
    ASSERT_EQ(0, install());
  }

  InstalledNode m_node;
};

// The second line after a mistake in the command line; failures of a command that was understood
// do not carry it.
const char kHelpLine[] = "Run \"zqedit --help\" for the commands and their arguments.\n";

TEST_F(TerminalCommandsTest, UsageIsPrintedWhenAskedForAndAMistakeIsNamedInOneLine) {
  for (const wchar_t* help : {L"--help", L"-h", L"help", L"schedule --help"}) {
    SCOPED_TRACE(testing::PrintToString(help));
    const ProgramRun run = RunProgram(L"zqedit.exe", help);
    EXPECT_EQ(0, run.exitCode);
    EXPECT_EQ(0u, run.out.find("usage: zqedit")) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("  schedule     NAME [--json]")) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("  import       FILE [--dry-run] [--yes]")) << run.out;
    EXPECT_EQ("", run.err);
  }
  struct Row {
    const wchar_t* arguments;
    const char* reason;  // the one line that says what is wrong
    // True where the arguments hold --json correctly spelt, even if the rest is wrong; the
    // mistyped --jsn gets plain text only.
    bool json;           // the reason is also a JSON object on standard output
  } rows[] = {
      {L"nosuch", "unknown command \"nosuch\"", false},
      {L"peek Locale", "peek needs PROPERTY", false},
      {L"show extra", "show takes no arguments, but got \"extra\"", false},
      {L"groups --jsn", "unknown option \"--jsn\"", false},
      {L"schedule", "schedule needs NAME", false},
      {L"schedule --json", "schedule needs NAME", true},
      {L"schedule set Week", "schedule set needs GROUP SCHEDULE RANGES...", false},
      {L"backups --json more", "backups takes no arguments, but got \"more\"", true},
      {L"gui now", "gui takes no arguments", false},
      {L"poke Locale Language", "poke needs NAME=VALUE, not \"Language\"", false},
      {L"create \"   \"", "NAME is blank", false},
      {L"rename Week \"\" --json", "NAME is blank", true},
      {L"rename A B C", "\"C\" is one argument too many for rename", false},
      {L"groups --yes", "groups does not take --yes", false},
      {L"show --dry-run", "show does not take --dry-run", false},
      {L"--json", "a command is needed", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.arguments));
    const ProgramRun run = RunProgram(L"zqedit.exe", row.arguments);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(2, run.exitCode);
    // The whole of standard error is compared, so a second complaint or a missing help line fails.
    // With --json the words still go here as well.
    EXPECT_EQ("zqedit: " + std::string(row.reason) + "\n" + kHelpLine, Unix(run.err));
    if (!row.json) {
      EXPECT_EQ("", run.out);
      continue;
    }
    // Parsing with false as the last argument gives a discarded value on bad input instead of
    // throwing, so the comparison fails and prints the output. Equality is of the whole object, so
    // an extra key fails too. The outer parentheses keep the commas of the braces from splitting
    // the macro's arguments.
    EXPECT_EQ((Json{{"error", row.reason}, {"status", 2}}), Json::parse(run.out, nullptr, false))
        << run.out;
  }
}

TEST_F(TerminalCommandsTest, ResultsGoToStandardOutputAndFailuresToStandardErrorWithTheirFile) {
  struct Row {
    const char* what;
    const wchar_t* arguments;
    long exitCode;
    const char* out;  // the start of standard output ("{" for JSON)
    const char* err;  // all of standard error
  } rows[] = {
      {"options anywhere", L"schedule --json office", 0, "{", ""},
      {"a trimmed name", L"schedule \"  Office \"", 0, "group \"Week\":\n", ""},
      {"no such schedule", L"schedule Nights", 1, "",
       "zqedit: no group of the node has a schedule called \"Nights\"\n"},
      {"no such schedule, as JSON", L"schedule Nights --json", 1, "{",
       "zqedit: no group of the node has a schedule called \"Nights\"\n"},
      {"no such component", L"peek Nobody Language", 1, "",
       "zqedit: the node has no component \"Nobody\"\n"},
      {"no such group", L"delete Nowhere --yes", 1, "", "zqedit: the node has no group \"Nowhere\"\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const ProgramRun run = RunProgram(L"zqedit.exe", row.arguments);
    EXPECT_EQ(row.exitCode, run.exitCode);
    // An empty expected start is found at 0 in any output, so the check below for silence is what
    // holds those rows.
    EXPECT_EQ(0u, Unix(run.out).find(row.out)) << run.out;
    if (row.out[0] == '\0') {
      EXPECT_EQ("", run.out);
    }
    if (row.out[0] == '{') {
      EXPECT_FALSE(Json::parse(run.out, nullptr, false).is_discarded()) << run.out;
    }
    EXPECT_EQ(row.err, Unix(run.err));
  }
  // Unlike the loop, this compares the full object: the failure concerns no file, so there is no
  // file key.
  const Json error = Json::parse(RunProgram(L"zqedit.exe", L"schedule Nights --json").out);
  EXPECT_EQ((Json{{"error", "no group of the node has a schedule called \"Nights\""}, {"status", 1}}),
            error);

  // A damaged store is told with the file it concerns, on standard error and in the JSON.
  ASSERT_TRUE(WriteFileBytes(m_node.NodeFile(L".grp"), "{ not json"));
  const ProgramRun show = RunProgram(L"zqedit.exe", L"show --json");
  EXPECT_EQ(1, show.exitCode);
  const Json damaged = Json::parse(show.out, nullptr, false);
  ASSERT_TRUE(damaged.is_object()) << show.out;
  EXPECT_EQ(1, damaged["status"]);
  EXPECT_EQ(0u, damaged["error"].get<std::string>().find("the node's configuration could not be read"));
  const std::string file = damaged.value("file", "");
  EXPECT_NE(std::string::npos, file.find(".grp")) << file;
  // The sentence on standard error is put together from the JSON's own two values, so the two
  // forms cannot drift apart.
  EXPECT_EQ("zqedit: " + damaged["error"].get<std::string>() + " (" + file + ")\n", Unix(show.err));
}

TEST_F(TerminalCommandsTest, GroupsAndAScheduleAreDrawnUnderA24HourRuler) {
  ProgramRun groups = RunProgram(L"zqedit.exe", L"groups");
  ASSERT_EQ(0, groups.exitCode) << groups.out << groups.err;
  groups.out = Unix(groups.out);
  // The ruler is indented by 16: six columns before the label and the ten the label is padded to,
  // so hour 00 stands over the first quarter. Each hour takes four columns, one for each quarter.
  const std::vector<std::string> lines = {
      "group \"Week\": Week group",
      "    schedule \"Office\" (weekly), 1 resource",
      "                " + std::string(kRuler),
      "      " + Row("Sunday", 0, 0),
      "      " + Row("Monday", 32, 48),  // 08:00-12:00
      "      " + Row("Tuesday", 0, 0),
  };
  size_t at = groups.out.find(lines[0]);
  ASSERT_NE(std::string::npos, at) << groups.out;
  for (const std::string& line : lines) {
    // Searching from `at` must succeed at `at` itself, so no line may stand between two expected
    // ones. The step past a line counts its line feed.
    EXPECT_EQ(at, groups.out.find(line + "\n", at)) << "expected next: " << line << "\n"
                                                   << groups.out;
    at += line.size() + 1;
  }
  EXPECT_NE(std::string::npos, groups.out.find("      " + Row("Every day", 32, 68) + "\n"));
  EXPECT_NE(std::string::npos, groups.out.find("      " + Row("1 Jan", 0, 96) + "\n"));
  EXPECT_NE(std::string::npos, groups.out.find("      " + Row("24 Dec", 0, 48) + "\n"));
  // The calendar has the 366 dates of a leap year, and the two drawn above leave 364.
  EXPECT_NE(std::string::npos, groups.out.find("364 other dates out of service all day"));

  ProgramRun office = RunProgram(L"zqedit.exe", L"schedule office");
  EXPECT_EQ(0, office.exitCode);
  office.out = Unix(office.out);
  EXPECT_EQ(0u, office.out.find("group \"Week\":\n    schedule \"Office\" (weekly)")) << office.out;
  EXPECT_NE(std::string::npos, office.out.find(Row("Monday", 32, 48)));
  EXPECT_EQ(std::string::npos, office.out.find("Every day")) << "only the schedule asked for";

  const ProgramRun missing = RunProgram(L"zqedit.exe", L"schedule Nights");
  EXPECT_EQ(1, missing.exitCode);
  EXPECT_EQ("", missing.out);
  EXPECT_EQ("zqedit: no group of the node has a schedule called \"Nights\"\n", Unix(missing.err));
}

TEST_F(TerminalCommandsTest, ShowPrintsTheSchedulesInTheSameWordsAsTheWindow) {
  const ProgramRun show = RunProgram(L"zqedit.exe", L"show");
  ASSERT_EQ(0, show.exitCode) << show.err;
  const std::string out = Unix(show.out);
  for (const char* line : {"    realm \"Local realm\"\n",
                           "    schedule \"Office\" (weekly), 1 resource\n",
                           "      Sunday: out of service\n", "      Monday: 08:00-12:00\n",
                           "      Every day: 08:00-17:00\n", "      1 Jan: 00:00-24:00\n",
                           "      24 Dec: 00:00-12:00\n",
                           "      The other 364 dates: out of service\n"}) {
    EXPECT_NE(std::string::npos, out.find(line)) << line << out;
  }
  // The plural would end a schedule's line, so its absence shows that a count of one is worded in
  // the singular.
  EXPECT_EQ(std::string::npos, out.find("resources\n")) << "one resource each";
}

TEST_F(TerminalCommandsTest, AStoreTooBigForTheProgramIsRefusedInWords) {
  // The group file made 3.5 GB (a sparse tail): more than any 32-bit program could load.
  const std::wstring path = m_node.NodeFile(L".grp");
  // Share mode 0 keeps every other opener out, so the handle has to be closed before the program
  // runs, or it would fail for another reason than the size.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  LARGE_INTEGER size;
  // 3584 * 1048576 bytes is 3.5 GB, past the range of a 32-bit int, hence the ll.
  size.QuadPart = 3584ll << 20;
  // Moving the file pointer and then setting the end grows the file without writing the bytes.
  // EXPECT lets the test go on to CloseHandle if this fails.
  EXPECT_TRUE(SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && SetEndOfFile(file));
  CloseHandle(file);
  const ProgramRun groups = RunProgram(L"zqedit.exe", L"groups");
  EXPECT_EQ(1, groups.exitCode);
  EXPECT_EQ("", groups.out);
  EXPECT_EQ("zqedit: the node's configuration could not be read: a node file is too big for the "
            "memory this program has left (status 9) (" + std::string(path.begin(), path.end()) + ")\n",
            Unix(groups.err));
}

TEST_F(TerminalCommandsTest, TheJsonFormsHoldWhatTheTextShows) {
  const ProgramRun groups = RunProgram(L"zqedit.exe", L"groups --json");
  ASSERT_EQ(0, groups.exitCode) << groups.err;
  const Json groupsDoc = Json::parse(groups.out, nullptr, false);
  ASSERT_FALSE(groupsDoc.is_discarded()) << groups.out;
  // The counts are asserted before the elements are indexed, as an index past the end of a const
  // array is not checked by the library.
  ASSERT_EQ(3u, groupsDoc["groups"].size());
  const Json& week = groupsDoc["groups"][1];
  EXPECT_EQ("Week", week["name"]);
  const Json& office = week["schedules"][0];
  EXPECT_EQ("weekly", office["kind"]);
  EXPECT_EQ(Json::array({"PRN-1"}), office["resources"]);
  // A week lists all seven days, those without ranges too, so index 1 is Monday; a year, further
  // down, lists only the dates that have some.
  ASSERT_EQ(7u, office["days"].size());
  EXPECT_EQ("Monday", office["days"][1]["label"]);
  // The extra pair of braces makes an array holding one object. Times are minutes from midnight: 8
  // * 60 = 480 and 12 * 60 = 720.
  EXPECT_EQ((Json{{{"start", 480}, {"end", 720}, {"from", "08:00"}, {"to", "12:00"}}}),
            office["days"][1]["ranges"]);
  const Json& holidays = groupsDoc["groups"][2]["schedules"][0];
  ASSERT_EQ(2u, holidays["days"].size()) << "a year lists its dates with time in service";
  EXPECT_EQ("24 Dec", holidays["days"][1]["label"]);
  EXPECT_EQ(24, holidays["days"][1]["day"]);
  EXPECT_EQ(12, holidays["days"][1]["month"]);
  EXPECT_FALSE(holidays["days"][1].contains("a")) << "keys that explain themselves";
  EXPECT_EQ(1, office["days"][1]["weekday"]);

  const ProgramRun show = RunProgram(L"zqedit.exe", L"show --json");
  ASSERT_EQ(0, show.exitCode) << show.err;
  const Json model = Json::parse(show.out, nullptr, false);
  ASSERT_FALSE(model.is_discarded()) << show.out;
  EXPECT_EQ("root", model["root"]);
  const Json& components = model["realms"][0]["nodes"][0]["components"];
  ASSERT_EQ(5u, components.size());
  EXPECT_EQ("Scheduler", components[0]["name"]);
  EXPECT_EQ(true, components[0]["bound"]);
  // A plug-in's package names "Varnel.dll", the library table "Varnel": one name either way.
  for (const Json& component : components) {
    if (component["tag"] == "General") {
      EXPECT_EQ("Varnel", component["library"]) << component;
    }
  }
  EXPECT_EQ("Lost plug-in", components[1]["name"]);
  EXPECT_EQ(false, components[1]["bound"]);
  EXPECT_EQ(true, components[1]["properties"]) << "an unbound component answers 1";
  EXPECT_EQ(3u, model["groups"].size());

  const ProgramRun resources = RunProgram(L"zqedit.exe", L"resources --json");
  ASSERT_EQ(0, resources.exitCode) << resources.err;
  const Json list = Json::parse(resources.out, nullptr, false);
  ASSERT_FALSE(list.is_discarded()) << resources.out;
  ASSERT_EQ(2u, list["resources"].size());
  EXPECT_EQ("First printer", list["resources"][0]["label"]);
  EXPECT_EQ("PRN-1", list["resources"][0]["key"]);
  EXPECT_EQ(Json::array({"1a"}), list["resources"][0]["attributes"]);
  EXPECT_EQ(Json::array({"1001"}), list["resources"][0]["events"]);
  EXPECT_EQ(Json::array({"Host"}), list["resources"][0]["properties"]);
}

// The top-level window of class ZqEditorWindow, once it shows, or null.
HWND EditorWindow() {
  for (int attempt = 0; attempt < 600; ++attempt) {  // a minute: a program that hangs
    // The search is by window class over the whole desktop, so another editor open at the same
    // time would be found as well.
    HWND window = FindWindowW(L"ZqEditorWindow", nullptr);
    if (window && IsWindowVisible(window)) return window;
    Sleep(100);
  }
  return nullptr;
}

TEST_F(TerminalCommandsTest, WithoutACommandTheProgramOpensItsWindowAndEndsWhenItIsClosed) {
  ChildProcess editor;
  ASSERT_TRUE(editor.Start(L"zqedit.exe", L""));
  HWND window = EditorWindow();
  ASSERT_NE(nullptr, window) << editor.ReadAll();
  // Posting returns at once and leaves the closing to the program's own message loop, as a click
  // on the close button does.
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(0, editor.ExitCode());
  EXPECT_EQ("", editor.ReadAll()) << "the window says nothing on the terminal";
}

}  // namespace
