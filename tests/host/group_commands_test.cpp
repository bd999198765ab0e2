// zqedit's groups as text: export, import (checked whole, stored in one commit or not at all),
// schedule set and delete, with consent refused when nobody can be asked and given by --yes; and the round trip export, import on an empty node, export, on the demo node and on
// random groups.
#include <windows.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <random>
#include <string>
#include <vector>

#include "install/install_hooks.h"
#include "tests/host/editor_test_node.h"
#include "tests/host/program_run.h"
#include "tests/support/installed_node.h"
#include "tests/support/scratch_folder.h"

namespace {

using Json = nlohmann::json;

// Drops the CR of each CR LF pair and leaves a lone CR alone. After the erase, `at` is on the LF,
// so the search goes on from there: "a", CR, LF, "b" becomes "a", LF, "b".
std::string Unix(std::string text) {
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
    text.erase(at, 1);
  return text;
}

// Widens char by char without converting an encoding, so it fits ASCII text only, such as the
// paths used here.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Gives each test its own installed node and scratch folder. The tests run zqedit as a program of
// its own and judge it by exit code, output and the bytes of the node's group file, so what one
// run stores is what the next one finds.
class GroupCommandsTest : public testing::Test {
 protected:
  // The node's files are written before install runs on them. A failed assertion here makes the
  // test body be skipped.
  void SetUp() override {
    ASSERT_TRUE(WriteEditorTestNode(m_node));
    ASSERT_EQ(0, install());
  }

  std::wstring NodeFile(const wchar_t* extension) const { return m_node.NodeFile(extension); }
  std::string GrpBytes() const { return m_node.GrpBytes(); }
  // `text` written to a file of the scratch folder, as an argument in quotes.
  std::wstring FileArgument(const std::string& text, const wchar_t* name = L"groups.json") {
    // An expectation and not an assertion, since an assertion returns without a value and cannot
    // stand in a function that gives a string.
    EXPECT_TRUE(m_files.Write(name, text));
    // The quotes keep a path with spaces one argument. A second call with the default name
    // replaces the first file.
    return L"\"" + m_files.File(name) + L"\"";
  }
  // Export, then import what it gave on a node without groups, then export again.
  void ExpectRoundTrip(std::string* exported = nullptr) {
    // Uses assertions, so a failed step ends this helper early and leaves `exported` as the caller
    // passed it.
    const ProgramRun first = RunProgram(L"zqedit.exe", L"export");
    ASSERT_EQ(0, first.exitCode) << first.err;
    ASSERT_EQ("", first.err);
    // With the groups gone, the second export can hold only what the import brought back.
    ASSERT_TRUE(m_node.WriteGroups("[]"));
    const ProgramRun import = RunProgram(L"zqedit.exe", L"import --yes " + FileArgument(first.out));
    ASSERT_EQ(0, import.exitCode) << import.out << import.err;
    const ProgramRun second = RunProgram(L"zqedit.exe", L"export");
    ASSERT_EQ(0, second.exitCode) << second.err;
    // Compares the raw output, line ends included; only the copy for the caller gets plain LF line
    // ends.
    EXPECT_EQ(first.out, second.out);
    if (exported) *exported = Unix(first.out);
  }

  InstalledNode m_node;
  ScratchFolder m_files;
};

TEST_F(GroupCommandsTest, ExportWritesTheGroupsWithTheirDaysAsRanges) {
  // The argument " year " has to find the group "Year", so names are matched without regard to
  // case or outer blanks.
  const ProgramRun run = RunProgram(L"zqedit.exe", L"export Week \" year \"");
  ASSERT_EQ(0, run.exitCode) << run.err;
  const Json expected = Json::parse(R"({"format": 1, "groups": [
    {"name": "Week", "description": "Week group", "type": 0, "attributes": [], "events": [],
     "properties": [], "schedules": [{"name": "Office", "kind": "weekly", "resources": ["PRN-1"],
                                      "ranges": ["Mon 08:00-12:00"]}]},
    {"name": "Year", "description": "Year group", "type": 0, "attributes": [], "events": [],
     "properties": [], "schedules": [{"name": "Holidays", "kind": "yearly", "resources": ["PRN-1"],
                                      "ranges": ["1 Jan 00:00-24:00", "24 Dec 00:00-12:00"]}]}]})");
  // Parsing without exceptions turns broken output into a value that equals nothing, so the test
  // fails with the output shown instead of throwing. The comparison ignores the order of members,
  // which is why the text itself is checked next.
  EXPECT_EQ(expected, Json::parse(run.out, nullptr, false)) << run.out;
  EXPECT_EQ(0u, Unix(run.out).find("{\n  \"format\": 1,\n  \"groups\": [\n    {\n      \"name\": \"Week\",\n"))
      << "members in the documented order";

  // One known name and one unknown: the export writes nothing at all, not even the group it could
  // find.
  const ProgramRun missing = RunProgram(L"zqedit.exe", L"export Week Nowhere");
  EXPECT_EQ(1, missing.exitCode);
  EXPECT_EQ("", missing.out);
  EXPECT_EQ("zqedit: the node has no group \"Nowhere\"\n", Unix(missing.err));
}

TEST_F(GroupCommandsTest, TheDemoNodeComesBackByteForByte) {
  std::string res, grp;
  ASSERT_TRUE(ReadFileBytes(Wide(ZQ_DEMO_SEED_DIR) + L"\\node.res", res));
  ASSERT_TRUE(ReadFileBytes(Wide(ZQ_DEMO_SEED_DIR) + L"\\node.grp", grp));
  // The demo node's files take the place of the ones SetUp wrote, so the program finds the demo
  // groups under the test node's name.
  ASSERT_TRUE(WriteFileBytes(NodeFile(L".res"), res));
  ASSERT_TRUE(WriteFileBytes(NodeFile(L".grp"), grp));
  std::string exported;
  ExpectRoundTrip(&exported);
  // These show that the export had something to lose: equal days folded into runs, single days, a
  // daily schedule and dates of the year.
  for (const char* range : {"\"Mon-Fri 08:00-18:00\"", "\"Sat 09:00-13:00\"",
                            "\"Every day 08:00-17:00\"", "\"25 Dec-26 Dec 00:00-24:00\""})
    EXPECT_NE(std::string::npos, exported.find(range)) << range << "\n" << exported;
}

// A random schedule's days, on the five-minute grid, with gaps between the ranges so that none
// merge: per day (in DaysOfKind order) its ranges in minutes.
struct RandomSchedule {
  std::string kind;
  // A list and not a map, so the days stay in the order they were made. A day may have no ranges.
  std::vector<std::pair<std::string, std::vector<std::pair<int, int>>>> days;  // label, ranges
};

// Minutes from 0 to 1440: 485 gives 08:05, and the end of the day gives 24:00. Two digits, a
// colon, two digits and the ending null fit in the eight chars.
std::string Time(int minutes) {
  char text[8];
  snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
  return text;
}

// Takes the generator by reference, so each call goes on in the one sequence and gives another
// schedule.
RandomSchedule MakeSchedule(std::mt19937& random) {
  static const char* const kWeek[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  RandomSchedule schedule;
  std::vector<std::string> labels;
  switch (random() % 3) {
    case 0:
      schedule.kind = "daily";
      labels = {"Every day"};
      break;
    case 1:
      schedule.kind = "weekly";
      labels.assign(kWeek, kWeek + 7);
      break;
    default:
      schedule.kind = "yearly";
      // Days go up to 28 so that the date exists in whichever month is drawn.
      for (int i = 0; i < 8; ++i)
        labels.push_back(std::to_string(1 + random() % 28) + " " + kMonths[random() % 12]);
  }
  for (const std::string& label : labels) {
    std::vector<std::pair<int, int>> ranges;
    // Works forward through the day: a pause of 0 to 295 minutes, then a range of 5 to 200. From
    // 0, draws of 12 and 23 give 60 to 180, and the next search starts at 185. Those five minutes
    // keep neighbours from touching and being merged.
    for (int at = 0; at < 1440;) {
      const int start = at + 5 * static_cast<int>(random() % 60);
      const int end = start + 5 * (1 + static_cast<int>(random() % 40));
      // A range may end exactly at 1440, written as 24:00; one that would run past it ends the
      // day.
      if (end > 1440) break;
      // About half of the ranges are left out, which makes longer gaps and some empty days.
      if (random() % 2) ranges.emplace_back(start, end);
      at = end + 5;
    }
    // Two yearly draws can hit the same date. The second is dropped, because the node would merge
    // both into one day and neither list would match what is stored.
    bool known = false;
    for (const auto& day : schedule.days) known |= day.first == label;
    if (!known) schedule.days.emplace_back(label, ranges);
  }
  return schedule;
}

// Builds each document together with a plain record of its ranges, imports it and compares the
// stored days with the record. The round trip alone would miss a mistake that import and export
// make in the same way.
TEST_F(GroupCommandsTest, RandomGroupsComeBackWithTheirDaysAndByteForByte) {
  // A fixed seed, so a round that fails can be run again with the same groups.
  std::mt19937 random(1723);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Json groups = Json::array();
    // Mirrors the document: `made[g][s]` is schedule `s` of group `g`, and the comparison below
    // relies on the node keeping that order.
    std::vector<std::vector<RandomSchedule>> made;
    for (int g = 0; g < 4; ++g) {
      Json schedules = Json::array();
      made.emplace_back();
      // The limit is drawn anew at each turn. The first schedule is always made, as 0 is below 1,
      // and a fourth never is, as the limit is at most 3.
      for (int s = 0; s < 1 + static_cast<int>(random() % 3); ++s) {
        const RandomSchedule schedule = MakeSchedule(random);
        Json ranges = Json::array();
        for (const auto& day : schedule.days)
          for (const auto& range : day.second)
            ranges.push_back(day.first + " " + Time(range.first) + "-" + Time(range.second));
        schedules.push_back({{"name", "S" + std::to_string(s)}, {"kind", schedule.kind},
                             {"resources", {"PRN-" + std::to_string(1 + random() % 2)}},
                             {"ranges", ranges}});
        made.back().push_back(schedule);
      }
      // Round and group number make the names unique in the document, which an import requires.
      groups.push_back({{"name", "G" + std::to_string(round) + std::to_string(g)},
                        {"description", "random " + std::to_string(random())},
                        {"type", static_cast<int>(random() % 3)},
                        {"attributes", random() % 2 ? Json::array({"1a"}) : Json::array()},
                        {"schedules", schedules}});
    }
    // Clears the groups of the round before, so the count of four below belongs to this import.
    ASSERT_TRUE(m_node.WriteGroups("[]"));
    const Json document{{"format", 1}, {"groups", groups}};
    const ProgramRun import = RunProgram(L"zqedit.exe", L"import --yes " + FileArgument(document.dump(1)));
    ASSERT_EQ(0, import.exitCode) << import.err;

    // Every generated range is in the stored day, and nothing else.
    const Json stored = Json::parse(RunProgram(L"zqedit.exe", L"groups --json").out, nullptr, false);
    ASSERT_EQ(4u, stored["groups"].size());
    for (size_t g = 0; g < made.size(); ++g) {
      for (size_t s = 0; s < made[g].size(); ++s) {
        const Json& days = stored["groups"][g]["schedules"][s]["days"];
        for (const auto& day : made[g][s].days) {
          // Starts as an empty array because a default value would be null, and a day without
          // ranges has to equal an empty list.
          Json expected = Json::array();
          for (const auto& range : day.second) expected.push_back({range.first, range.second});
          Json found = Json::array();
          // The stored label of a weekly day is longer than the three letters used in the
          // document, so the full label is looked up by its first three. Daily and yearly labels
          // are compared as they are.
          std::string label = day.first;
          if (made[g][s].kind == "weekly")
            for (const Json& entry : days)
              if (entry["label"].get<std::string>().compare(0, 3, day.first) == 0)
                label = entry["label"];
          // A day missing from the output leaves `found` empty. That suits a yearly date without
          // ranges, which the document did not mention either.
          for (const Json& entry : days)
            if (entry["label"] == label)
              for (const Json& range : entry["ranges"]) found.push_back({range["start"], range["end"]});
          EXPECT_EQ(expected, found) << "group " << g << " schedule " << s << " " << day.first;
        }
      }
    }
    ExpectRoundTrip();
  }
}

// A group document of one good group and, last, `bad` (a group's JSON text).
std::string DocumentEndingWith(const std::string& bad) {
  return "{\n"
         "  \"format\": 1,\n"
         "  \"groups\": [\n"
         "    {\"name\": \"Fresh\", \"schedules\": [{\"name\": \"S\", \"kind\": \"weekly\",\n"
         "      \"ranges\": [\"Mon-Fri 08:00-18:00\"]}]},\n" +
         bad +
         "\n"
         "  ]\n"
         "}\n";
}

// The good group comes first, so storing groups one by one as they are read would leave "Fresh" in
// the node. The clash row gives the name as " fresh ", which counts as the same name once blanks
// and case are set aside.
TEST_F(GroupCommandsTest, AnImportWithABadGroupAtTheEndStoresNothingAndNamesLineAndField) {
  struct Row {
    const char* what;
    // Each text spans two lines, so a message that names the group's first line instead of the
    // field's own can be told apart.
    const char* bad;      // the last group, on lines 6 and 7
    const char* problem;  // the line of standard error that names it
  } rows[] = {
      {"an unknown day",
       "    {\"name\": \"Late\", \"schedules\": [{\"name\": \"S\", \"kind\": \"weekly\",\n"
       "      \"ranges\": [\"Mnday 08:00-09:00\"]}]}",
       "line 7, field \"ranges\": unknown day \"Mnday\" for a weekly schedule"},
      {"an hour past the day",
       "    {\"name\": \"Late\", \"schedules\": [{\"name\": \"S\", \"kind\": \"daily\",\n"
       "      \"ranges\": [\"08:00-25:00\"]}]}",
       "line 7, field \"ranges\": \"25:00\" is no time of day (00:00 to 24:00)"},
      {"a time off the five-minute grid",
       "    {\"name\": \"Late\", \"schedules\": [{\"name\": \"S\", \"kind\": \"daily\",\n"
       "      \"ranges\": [\"08:03-09:00\"]}]}",
       "line 7, field \"ranges\": \"08:03\" is not on the five-minute grid the node keeps"},
      {"days that run backwards",
       "    {\"name\": \"Late\", \"schedules\": [{\"name\": \"S\", \"kind\": \"weekly\",\n"
       "      \"ranges\": [\"Fri-Mon 08:00-09:00\"]}]}",
       "line 7, field \"ranges\": the days \"Fri-Mon\" run backwards"},
      {"a range that ends before it starts",
       "    {\"name\": \"Late\", \"schedules\": [{\"name\": \"S\", \"kind\": \"yearly\",\n"
       "      \"ranges\": [\"24 Dec 12:00-08:00\"]}]}",
       "line 7, field \"ranges\": \"12:00-08:00\" ends before it starts"},
      {"a name clash",
       "    {\"name\": \" fresh \",\n"
       "      \"description\": \"again\"}",
       "line 6, field \"name\": the name \"fresh\" is already the group's on line 4"},
      {"a blank name", "    {\"name\": \"  \",\n      \"type\": 1}",
       "line 6, field \"name\": a group needs a name that is not blank"},
      {"an unknown field", "    {\"name\": \"Late\",\n      \"colour\": \"red\"}",
       "line 7, field \"colour\": no such field here"},
      {"an unknown kind",
       "    {\"name\": \"Late\", \"schedules\": [{\"name\": \"S\",\n"
       "      \"kind\": \"hourly\"}]}",
       "line 7, field \"kind\": \"hourly\" is no kind (daily, weekly or yearly)"},
      {"a file that is no JSON", "    {\"name\": \"Late\"\n      \"type\": 1}",
       "line 7: a ',' or '}' was expected"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Read anew for each row, so a failure in one row is not reported again by the next.
    const std::string before = GrpBytes();
    const std::wstring file = FileArgument(DocumentEndingWith(row.bad));
    // With --yes given, a refusal can only come from the file and not from a question left
    // unanswered.
    const ProgramRun run = RunProgram(L"zqedit.exe", L"import --yes " + file);
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ("", run.out);
    // The message shows the path as a narrow string; narrowing char by char is enough while the
    // path is ASCII.
    const std::string path(file.begin() + 1, file.end() - 1);  // without its quotes
    EXPECT_NE(std::string::npos, Unix(run.err).find("zqedit: " + path + ": " + row.problem + "\n"))
        << run.err;
    // The count has to be 1: a single mistake may not be reported a second time by a later check.
    EXPECT_NE(std::string::npos, Unix(run.err).find("1 problem in the file; nothing was imported (" + path + ")\n"))
        << run.err;
    EXPECT_EQ(before, GrpBytes());
  }
}

// The same document goes through a dry run, a locked store, a real import and a repeat, and the
// group file's bytes show after each refusal that nothing was written.
TEST_F(GroupCommandsTest, AnImportSaysWhatItChangesAndStoresItInOneCommit) {
  // One group of each sort: "Day" is as stored, "week" is the stored "Week" with other ranges, and
  // "New" does not exist yet. "Year" is left out, and an import leaves such a group alone.
  const std::string document = R"({"format": 1, "groups": [
    {"name": "Day", "description": "Day group", "schedules": [{"name": "Every day", "kind": "daily",
     "resources": ["PRN-1"], "ranges": ["08:00-17:00"]}]},
    {"name": "week", "description": "Week group", "schedules": [{"name": "Office", "kind": "weekly",
     "resources": ["PRN-1"], "ranges": ["Mon-Fri 09:00-11:00, 08:00-10:00", "Fri 10:00-12:00"]}]},
    {"name": "New", "description": "added", "schedules": []}]})";
  const std::wstring file = FileArgument(document);
  const std::string before = GrpBytes();
  // Monday to Friday, 09:00-11:00 and 08:00-10:00 overlap and become 08:00-11:00. Friday also gets
  // 10:00-12:00, which extends it to 08:00-12:00, so it is listed apart from Monday to Thursday.
  const char* plan =
      "unchanged \"Day\"\n"
      "changed \"week\"\n"
      "  schedule \"Office\" ranges: Mon 08:00-12:00 -> Mon-Thu 08:00-11:00; Fri 08:00-12:00\n"
      "added \"New\"\n";

  // Needs no --yes, since a dry run replaces nothing.
  const ProgramRun dry = RunProgram(L"zqedit.exe", L"import " + file + L" --dry-run");
  EXPECT_EQ(0, dry.exitCode) << dry.err;
  EXPECT_EQ(std::string(plan) + "1 group added, 1 changed, 1 unchanged; nothing stored (--dry-run)\n",
            Unix(dry.out));
  EXPECT_EQ("", dry.err);
  EXPECT_EQ(before, GrpBytes());

  // A commit that cannot be made stores none of the groups.
  HANDLE lock = CreateFileW(NodeFile(L".grp.lock").c_str(), GENERIC_READ, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  // The share mode of 0 keeps other programs from opening the lock file while this handle is open.
  ASSERT_NE(INVALID_HANDLE_VALUE, lock);
  const ProgramRun locked = RunProgram(L"zqedit.exe", L"import --yes " + file);
  // Closed before the results are judged, so that the next import finds the store free. The file
  // is deleted too, as opening it may have created it.
  CloseHandle(lock);
  DeleteFileW(NodeFile(L".grp.lock").c_str());
  EXPECT_EQ(1, locked.exitCode);
  EXPECT_NE(std::string::npos, Unix(locked.err).find(
                                   "zqedit: nothing was imported: another program kept the node's "
                                   "store locked; try again (status 6) ("))
      << locked.err;
  EXPECT_EQ(before, GrpBytes());

  const ProgramRun stored = RunProgram(L"zqedit.exe", L"import --json --yes " + file);
  EXPECT_EQ(0, stored.exitCode) << stored.err;
  // The plan from the dry run again, now as data: a name for each added or unchanged group, and
  // for a changed one its name with the list of differences.
  EXPECT_EQ((Json{{"added", {"New"}},
                  {"changed", {{{"name", "week"},
                                {"differences",
                                 {"schedule \"Office\" ranges: Mon 08:00-12:00 -> Mon-Thu 08:00-11:00; Fri 08:00-12:00"}}}}},
                  {"unchanged", {"Day"}},
                  {"stored", true}}),
            Json::parse(stored.out, nullptr, false));
  const Json groups = Json::parse(RunProgram(L"zqedit.exe", L"groups --json").out, nullptr, false);
  // The order shows how the groups were stored: "Day" was unchanged and keeps its place, while
  // "week" has left the place between "Day" and "Year" and carries the new spelling of its name.
  std::vector<std::string> names;
  for (const Json& group : groups["groups"]) names.push_back(group["name"]);
  EXPECT_EQ((std::vector<std::string>{"Day", "Year", "week", "New"}), names)
      << "a stored group is stored anew, behind the others, as every save stores it";
  // Days are listed from Sunday, so index 5 is Friday; group 2 is "week" in the order just
  // checked.
  EXPECT_EQ("Fri", groups["groups"][2]["schedules"][0]["days"][5]["label"].get<std::string>().substr(0, 3));
  EXPECT_EQ((Json{{{"start", 480}, {"end", 720}, {"from", "08:00"}, {"to", "12:00"}}}),
            groups["groups"][2]["schedules"][0]["days"][5]["ranges"])
      << "overlapping and unsorted ranges merged as the schedule merges them";

  // No --yes this time: with all three groups unchanged there is nothing to replace, so the
  // program neither asks nor refuses.
  const ProgramRun again = RunProgram(L"zqedit.exe", L"import " + file);
  EXPECT_EQ(0, again.exitCode) << "nothing left to change asks nothing";
  EXPECT_NE(std::string::npos, Unix(again.out).find("0 groups added, 0 changed, 3 unchanged; nothing to store\n"));
}

TEST_F(GroupCommandsTest, ScheduleSetReplacesTheDaysOfOneSchedule) {
  // Works without --yes and with the names in lower case; the reply gives the group's stored
  // spelling. Two arguments replace the single Monday range.
  const ProgramRun set = RunProgram(
      L"zqedit.exe", L"schedule set week office \"Mon-Fri 08:00-18:00\" \"Sat 09:00-12:00\"");
  EXPECT_EQ(0, set.exitCode) << set.err;
  EXPECT_EQ("the group \"Week\" is saved\n", Unix(set.out));
  const Json week = Json::parse(RunProgram(L"zqedit.exe", L"export Week").out, nullptr, false);
  EXPECT_EQ(Json::array({"Mon-Fri 08:00-18:00", "Sat 09:00-12:00"}),
            week["groups"][0]["schedules"][0]["ranges"]);

  // Taken after the successful change, so the rows below are measured against the new ranges and
  // not the first ones.
  const std::string before = GrpBytes();
  // Exit code 2 stands for arguments that make no sense, with the hint to the help, and 1 for a
  // name the node does not have. The first row puts a good range before the bad one, and the good
  // one may not be stored either.
  struct Row {
    const wchar_t* arguments;
    long exitCode;
    const char* err;
  } rows[] = {
      {L"schedule set Week Office \"Mon 08:00-12:00\" \"Sun 24:30-25:00\"", 2,
       "zqedit: \"24:30\" is no time of day (00:00 to 24:00)\n"
       "Run \"zqedit --help\" for the commands and their arguments.\n"},
      {L"schedule set Week Nights \"Mon 08:00-12:00\"", 1,
       "zqedit: the group \"Week\" has no schedule \"Nights\"\n"},
      {L"schedule set Nowhere Office \"Mon 08:00-12:00\"", 1,
       "zqedit: the node has no group \"Nowhere\"\n"},
  };
  for (const Row& row : rows) {
    // The arguments are wide strings, so they are printed through PrintToString to be readable in
    // the trace.
    SCOPED_TRACE(testing::PrintToString(row.arguments));
    const ProgramRun run = RunProgram(L"zqedit.exe", row.arguments);
    EXPECT_EQ(row.exitCode, run.exitCode);
    EXPECT_EQ("", run.out);
    EXPECT_EQ(row.err, Unix(run.err));
    EXPECT_EQ(before, GrpBytes());
  }
}

// Runs the commands without a terminal on standard input, so asking is impossible and consent can
// come only from --yes. A refusal has to leave the group file as it was.
TEST_F(GroupCommandsTest, CommandsThatReplaceStoredDataAskFirst) {
  const std::wstring file = FileArgument(
      R"({"format": 1, "groups": [{"name": "Week", "description": "changed"}]})");
  struct Row {
    const char* what;
    std::wstring arguments;
    long exitCode;
    // Compared as a prefix, which lets the rows after the first give just the beginning of the
    // message.
    const char* prompt;  // the start of standard error
    bool changes;
  } rows[] = {
      {"delete without a terminal", L"delete Week", 2,
       "zqedit: this replaces stored data and standard input is no terminal to ask on; add --yes "
       "to go ahead\n",
       false},
      {"import without a terminal", L"import " + file, 2,
       "zqedit: this replaces stored data", false},
      {"restore without a terminal", L"restore 2020-01-01", 2,
       "zqedit: this replaces stored data", false},
      {"import with --yes", L"import --yes " + file, 0, "", true},
      {"delete with --yes", L"delete --yes Week", 0, "", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Written afresh for each row, because the rows with --yes change the node: the delete at the
    // end has to find the "Week" of the test node, not the one just imported.
    ASSERT_TRUE(WriteEditorTestNode(m_node));
    const std::string before = GrpBytes();
    const ProgramRun run = RunProgram(L"zqedit.exe", row.arguments);
    EXPECT_EQ(row.exitCode, run.exitCode) << run.out << run.err;
    EXPECT_EQ(0u, Unix(run.err).find(row.prompt)) << run.err;
    // Holds in both directions: a refused command may not touch the file, and an accepted one has
    // to change it.
    EXPECT_EQ(row.changes, before != GrpBytes());
    // An import shows what it would change before it asks; a delete has nothing to show.
    if (row.exitCode != 0 && row.arguments.compare(0, 6, L"delete") == 0) {
      EXPECT_EQ("", run.out);
    }
  }
  // The last row deleted "Week", so the node is set up again before "Day" is deleted. Here the
  // options follow the name, which has to work as well.
  ASSERT_TRUE(WriteEditorTestNode(m_node));
  const ProgramRun deleted = RunProgram(L"zqedit.exe", L"delete Day --yes --json");
  EXPECT_EQ(0, deleted.exitCode);
  EXPECT_EQ((Json{{"deleted", "Day"}}), Json::parse(deleted.out, nullptr, false));
  const Json left = Json::parse(RunProgram(L"zqedit.exe", L"groups --json").out, nullptr, false);
  // Two of the three groups remain, with "Week" now first, so the delete took the named group and
  // no other.
  ASSERT_EQ(2u, left["groups"].size());
  EXPECT_EQ("Week", left["groups"][0]["name"]);
}

}  // namespace
