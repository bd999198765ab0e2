// Reading a node from the store: a hand-written node loads as its format document describes,
// and bad input gives a status and an empty part, never a crash.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "iface/sysconfig.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/store_text.h"

using storetest::DayMapHex;
using storetest::GroupNames;
using storetest::Text;

namespace {

// Written by hand from NODE_STORE.md.
const char kRes[] = R"({
  "format": 1,
  "plugins": [
    {"name": "Dispatcher", "label": "Call Dispatcher", "path": "SOFTWARE\\Tavex\\KVX\\Run\\Dispatcher",
     "detailExp": 9, "detailDSN": "dsn1", "domainId": "0012", "subsystem": "Calls",
     "subsystemType": "Realtime",
     "packages": [{"library": "Varnel.dll", "tag": "General"}, {"library": "Other.dll", "tag": "X"}],
     "libraryClasses": ["Router"],
     "attributes": [{"id": 26, "key": "Timeout", "label": "Time-out"},
                    {"id": -1, "key": "All", "label": "Everything"}],
     "events": [{"id": 3, "key": "Up", "label": "Came up"}],
     "resourceTypes": [{"key": "Line", "id": 100, "attributes": [{"id": 10}, {"id": 255}],
                        "properties": [{"key": "Host", "values": ["h1"]}, {"key": "Port"}]}],
     "resources": [{"key": "L1", "label": "Line one", "type": "Line", "number": 1, "downed": true,
                    "downedReason": "maintenance"},
                   {"key": "L2", "label": "Line two", "type": "Line"}]},
    {"name": "Empty"}
  ],
  "cores": [
    {"name": "Kernel", "label": "Core", "resourceTypes": [{"key": "Disk"}],
     "resources": [{"key": "D1", "label": "Disk one", "type": "Disk"}]}
  ]
})";

// Each test runs on a new fixture object and so on a scratch folder of its own. The folder is a
// member, so it outlives the systems, which are locals of the test bodies and hold their node
// under its path.
class StoreLoadTest : public testing::Test {
 protected:
  // Builds a system on node N1 and loads it, with -1 as the level of plug-ins, cores and groups
  // both in the constructor and in Load, which reads all three parts. The system is returned
  // whatever the status says, so that a test can look at what a failed load left in it. Settings
  // are asked for only when the caller passes a non-zero `settings`.
  std::unique_ptr<ScSystem> LoadNode(ScStatus* status, int settings = 0) {
    auto system =
        std::make_unique<ScSystem>(-1, -1, -1, 1, L"N1", m_folder.Path().c_str());
    *status = system->Load(-1, -1, -1, settings, nullptr, nullptr);
    return system;
  }

  ScratchFolder m_folder;
};

TEST_F(StoreLoadTest, AHandWrittenNodeLoadsAsDescribed) {
  ASSERT_TRUE(m_folder.Write(L"N1.res", kRes));
  ASSERT_TRUE(m_folder.Write(L"N1.grp", R"({"format": 1, "groups": [{"name": "G1"}, {"name": "G2"}]})"));
  ScStatus status = -1;
  auto system = LoadNode(&status);
  // The rest of the test follows pointers into the loaded node, so a failed load has to end it
  // here.
  ASSERT_EQ(SC_OK, status);
  EXPECT_EQ(L"N1", Text(system->GetNodeName()));
  EXPECT_EQ(1, system->IsPluginLoad());
  EXPECT_EQ(1, system->IsCoreLoad());
  EXPECT_EQ(1, system->IsGroupLoad());
  ASSERT_EQ(2, system->NumOfPlugins());
  ASSERT_EQ(1, system->NumOfCores());
  EXPECT_EQ((std::vector<std::wstring>{L"G1", L"G2"}), GroupNames(*system));

  ScPlugin* dispatcher = system->GetFirstPlugin();
  ASSERT_NE(nullptr, dispatcher);
  EXPECT_STREQ(L"Dispatcher", dispatcher->GetPluginName());
  EXPECT_EQ(L"Call Dispatcher", Text(dispatcher->GetLabel()));
  EXPECT_EQ(L"SOFTWARE\\Tavex\\KVX\\Run\\Dispatcher", Text(dispatcher->GetPluginPath()));
  EXPECT_EQ(9u, dispatcher->GetDetailExp());
  EXPECT_EQ(L"0012", Text(dispatcher->GetDomainIdAsStr()));
  EXPECT_EQ(2, dispatcher->GetNumOfAttributes());
  EXPECT_EQ(1, dispatcher->GetNumOfEvents());
  EXPECT_EQ(1, dispatcher->GetNumOfLibraryClass());
  // The subsystem and its type are single texts in the file but come back as objects with a name.
  // The current package is the first of "packages": Varnel.dll here, and null for the plug-in
  // "Empty", which lists none.
  ASSERT_NE(nullptr, dispatcher->GetCurrentSS());
  EXPECT_EQ(L"Calls", Text(dispatcher->GetCurrentSS()->GetName()));
  EXPECT_EQ(L"Realtime", Text(dispatcher->GetCurrentSST()->GetName()));
  ASSERT_NE(nullptr, dispatcher->GetCurrentSWP());
  EXPECT_EQ(L"Varnel.dll", Text(dispatcher->GetCurrentSWP()->GetLibFileName()));
  EXPECT_EQ(1, dispatcher->isLoaded());

  // One list serves all the getters below. The caller destroys what a getter put in it:
  // clearAndDestroy deletes the elements and empties the list, so each count starts from nothing
  // and a pointer taken from the list must not be used after it.
  RWOrdered list;
  dispatcher->GetSWPackages(list);
  ASSERT_EQ(2u, list.entries());
  EXPECT_EQ(L"General", Text(static_cast<ScSWPackage*>(list[0])->GetTag()));
  EXPECT_EQ(L"X", Text(static_cast<ScSWPackage*>(list[1])->GetTag()));
  list.clearAndDestroy();
  dispatcher->GetAttributes(list);
  ASSERT_EQ(2u, list.entries());
  EXPECT_EQ(26, static_cast<ScAttributes*>(list[0])->GetAttribid().value());
  EXPECT_EQ(L"Time-out", Text(static_cast<ScAttributes*>(list[0])->GetLabel()));
  // A negative identifier is a valid one and keeps its sign.
  EXPECT_EQ(-1, static_cast<ScAttributes*>(list[1])->GetAttribid().value());
  list.clearAndDestroy();
  dispatcher->GetResources(list);
  ASSERT_EQ(2u, list.entries());
  // Points into the list and is good only until the clearAndDestroy below.
  auto* line1 = static_cast<ScResources*>(list[0]);
  EXPECT_EQ(L"Line one", Text(line1->GetLabel()));
  EXPECT_EQ(L"L1", Text(line1->GetKeyname()));
  EXPECT_EQ(L"Line", Text(line1->GetResType()));
  // The file's true reads back as the number 1.
  EXPECT_EQ(1u, line1->GetDowned());
  EXPECT_EQ(L"maintenance", Text(line1->GetDownedReason()));
  list.clearAndDestroy();

  // A plug-in with nothing but a name is complete: its absent arrays count as empty.
  ScPlugin* empty = system->GetNextPlugin();
  ASSERT_NE(nullptr, empty);
  EXPECT_STREQ(L"Empty", empty->GetPluginName());
  EXPECT_EQ(0, empty->GetNumOfAttributes());
  EXPECT_EQ(nullptr, empty->GetCurrentSWP());
  EXPECT_EQ(nullptr, system->GetNextPlugin());
  EXPECT_EQ(nullptr, system->GetNextPlugin()) << "the cursor stays at the end";
  // The same pointer comes back, not an equal copy: plug-ins belong to the system, and unlike the
  // list elements they are not destroyed here.
  EXPECT_EQ(dispatcher, system->GetFirstPlugin()) << "First starts again";

  // Cores have a cursor of their own, unaffected by the plug-in cursor having reached its end.
  ScPlugin* kernel = system->GetFirstCore();
  ASSERT_NE(nullptr, kernel);
  EXPECT_STREQ(L"Kernel", kernel->GetPluginName());
  EXPECT_EQ(nullptr, system->GetNextCore());

  // Types and items: those of every plug-in, then every core.
  std::vector<std::wstring> types;
  // The walk crosses from one owner to the next by itself: Line comes from the plug-in Dispatcher,
  // "Empty" adds nothing, and Disk comes from the core Kernel.
  for (ScResourceTypes* type = system->GetFirstResType(); type; type = system->GetNextResType()) {
    types.push_back(Text(type->GetKeyname()));
  }
  EXPECT_EQ((std::vector<std::wstring>{L"Line", L"Disk"}), types);
  std::vector<std::wstring> items;
  for (ScResources* item = system->GetFirstResItem(); item; item = system->GetNextResItem()) {
    items.push_back(Text(item->GetKeyname()));
  }
  EXPECT_EQ((std::vector<std::wstring>{L"L1", L"L2", L"D1"}), items);
  // The same three items as the cursor walk, L1, L2 and D1, now as a list that the caller
  // destroys.
  system->GetNodeAllResources(list);
  EXPECT_EQ(3u, list.entries());
  list.clearAndDestroy();

  // The walk above ran to its end, so this also shows that First goes back to the first type.
  ScResourceTypes* line = system->GetFirstResType();
  EXPECT_EQ(100, line->GetRestypeid());
  line->GetAttributeInType(list);
  ASSERT_EQ(2u, list.entries());
  EXPECT_EQ(255, static_cast<ScAttributes*>(list[1])->GetAttribid().value());
  list.clearAndDestroy();
  line->GetPropertiesInType(list);
  ASSERT_EQ(2u, list.entries());
  EXPECT_EQ(L"Host", Text(static_cast<ScProperties*>(list[0])->GetKeyname()));
  EXPECT_EQ(L"Port", Text(static_cast<ScProperties*>(list[1])->GetKeyname()));
  EXPECT_EQ(1u, static_cast<ScProperties*>(list[0])->GetValues().entries());
  list.clearAndDestroy();
  // These collections are asked for after the lists filled from the type were destroyed, and still
  // have their two entries each: the lists held copies.
  EXPECT_EQ(2u, line->GetAttributeIds().entries());
  EXPECT_EQ(2u, line->GetProperties().entries());
}

TEST_F(StoreLoadTest, SettingsAreReadWhenAskedAndMayBeAbsent) {
  // Both files carry just the format number. A missing "plugins" or "groups" array is no error, so
  // the status below depends on the settings alone.
  ASSERT_TRUE(m_folder.Write(L"N1.res", R"({"format": 1})"));
  ASSERT_TRUE(m_folder.Write(L"N1.grp", R"({"format": 1})"));
  ScStatus status = -1;
  auto system = LoadNode(&status, 1);
  EXPECT_EQ(SC_OK, status) << "no settings file is no failure";
  ASSERT_TRUE(m_folder.Write(L"N1.set", R"({"format": 1, "settings": {"Realm": "East"}})"));
  // The assignment destroys the first system. The new file is seen through a fresh system, not
  // through a second load of the old one.
  system = LoadNode(&status, 1);
  ASSERT_EQ(SC_OK, status);
  RWWString value(L"untouched");
  EXPECT_EQ(SC_OK, system->GetNodeSetting(L"Realm", value));
  EXPECT_EQ(L"East", Text(value));
  // Set back to a known text, so that the check after the failed lookup shows that the output
  // argument was not written to.
  value = L"untouched";
  EXPECT_EQ(SC_ERR_NOT_FOUND, system->GetNodeSetting(L"Other", value));
  EXPECT_EQ(L"untouched", Text(value));
}

TEST_F(StoreLoadTest, BadInputGivesAStatusAndAnEmptyPart) {
  // The sound half of a row. With one file good, the status can come only from the other one, and
  // the good part must still load.
  const std::string okRes = R"({"format": 1, "plugins": [{"name": "P"}]})";
  const std::string okGrp = R"({"format": 1, "groups": [{"name": "G"}]})";
  // Wraps a view in the smallest group file that can hold it. Type and maps are pasted in as raw
  // JSON text, so a row can pass a wrong number of maps or a damaged digit.
  auto view = [](const std::string& type, const std::string& maps) {
    return R"({"format": 1, "groups": [{"name": "G", "sets": [{"name": "S", "schedules": [{"view": {"type": )" +
           type + R"(, "dayMaps": )" + maps + "}}]}]}]}";
  };
  struct Row {
    const char* what;
    std::string res;  // empty: no file
    std::string grp;
    ScStatus expected;
    // A part is refused whole: in the row with the plug-in "P" followed by 7, the sound "P" is not
    // kept either, and the count is 0.
    int plugins;  // what the system then holds
    int groups;
  };
  // A day map is 72 hex digits, four of the day's 288 steps to a digit, so a "0" in front makes
  // 73. The non-hex row swaps the first digit instead, keeping the length right so that the digit
  // alone is at fault. The identifier 18446744073709551615 is 2^64 - 1, above the largest signed
  // 64-bit number. In the last row the byte C3 opens a two-byte UTF-8 sequence, but 28 cannot
  // continue one; that counts as a parse error, not a format error.
  const Row rows[] = {
      {"no .res file", "", okGrp, SC_ERR_NOT_FOUND, 0, 1},
      {"no .grp file", okRes, "", SC_ERR_NOT_FOUND, 1, 0},
      {".res is not JSON", "{\"format\": 1,", okGrp, SC_ERR_PARSE, 0, 1},
      {".res is an array", "[1]", okGrp, SC_ERR_FORMAT, 0, 1},
      {"format as text", R"({"format": "1"})", okGrp, SC_ERR_FORMAT, 0, 1},
      {"a later format", R"({"format": 2, "plugins": []})", okGrp, SC_ERR_VERSION, 0, 1},
      {"plugins not an array", R"({"format": 1, "plugins": {}})", okGrp, SC_ERR_FORMAT, 0, 1},
      {"a plug-in without a name", R"({"format": 1, "plugins": [{"label": "x"}]})", okGrp,
       SC_ERR_FORMAT, 0, 1},
      {"a label that is a number", R"({"format": 1, "plugins": [{"name": "P", "label": 5}]})",
       okGrp, SC_ERR_FORMAT, 0, 1},
      {"an identifier as text",
       R"({"format": 1, "plugins": [{"name": "P", "attributes": [{"id": "1a"}]}]})", okGrp,
       SC_ERR_FORMAT, 0, 1},
      {"an identifier with a fraction",
       R"({"format": 1, "plugins": [{"name": "P", "attributes": [{"id": 1.5}]}]})", okGrp,
       SC_ERR_FORMAT, 0, 1},
      {"an identifier beyond 64 bits",
       R"({"format": 1, "plugins": [{"name": "P", "attributes": [{"id": 18446744073709551615}]}]})",
       okGrp, SC_ERR_FORMAT, 0, 1},
      {"an attribute described twice",
       R"({"format": 1, "plugins": [{"name": "P", "attributes": [{"id": 1}, {"id": 1}]}]})",
       okGrp, SC_ERR_FORMAT, 0, 1},
      {"an event described twice",
       R"({"format": 1, "plugins": [{"name": "P", "events": [{"id": 2}, {"id": 2}]}]})", okGrp,
       SC_ERR_FORMAT, 0, 1},
      {"a library class named twice",
       R"({"format": 1, "plugins": [{"name": "P", "libraryClasses": ["C", "C"]}]})", okGrp,
       SC_ERR_FORMAT, 0, 1},
      {"a type property defined twice",
       R"({"format": 1, "plugins": [{"name": "P", "resourceTypes": [{"key": "T",
           "properties": [{"key": "Host"}, {"key": "Host"}]}]}]})",
       okGrp, SC_ERR_FORMAT, 0, 1},
      {"a resource without its type",
       R"({"format": 1, "plugins": [{"name": "P", "resources": [{"key": "R"}]}]})", okGrp,
       SC_ERR_FORMAT, 0, 1},
      {"a flag that is a number", R"({"format": 1, "plugins": [{"name": "P", "enabled": 1}]})",
       okGrp, SC_ERR_FORMAT, 0, 1},
      {"a second plug-in that is damaged", R"({"format": 1, "plugins": [{"name": "P"}, 7]})",
       okGrp, SC_ERR_FORMAT, 0, 1},
      {"a day map of 73 digits", okRes, view("1", "[\"0" + DayMapHex(0, 0) + "\"]"),
       SC_ERR_FORMAT, 1, 0},
      {"a day map with a non-hex digit", okRes,
       view("1", "[\"g" + DayMapHex(0, 0).substr(1) + "\"]"), SC_ERR_FORMAT, 1, 0},
      {"a yearly view with a week of maps", okRes, view("6", storetest::ClearMaps(7)),
       SC_ERR_FORMAT, 1, 0},
      {"a view type of 9", okRes, view("9", "[]"), SC_ERR_FORMAT, 1, 0},
      {"two groups of one name", okRes,
       R"({"format": 1, "groups": [{"name": "G"}, {"name": "G"}]})", SC_ERR_FORMAT, 1, 0},
      {"a group type below 0", okRes, R"({"format": 1, "groups": [{"name": "G", "type": -1}]})",
       SC_ERR_FORMAT, 1, 0},
      {"bytes that are not UTF-8", okRes,
       std::string("{\"format\": 1, \"groups\": [{\"name\": \"\xc3\x28\"}]}"), SC_ERR_PARSE, 1,
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The files of the row before must go, since an empty text in a row means that the file is
    // absent. On the first row there is nothing to delete, and that failure does not matter.
    DeleteFileW(m_folder.File(L"N1.res").c_str());
    DeleteFileW(m_folder.File(L"N1.grp").c_str());
    if (!row.res.empty()) {
      ASSERT_TRUE(m_folder.Write(L"N1.res", row.res));
    }
    if (!row.grp.empty()) {
      ASSERT_TRUE(m_folder.Write(L"N1.grp", row.grp));
    }
    ScStatus status = -1;
    auto system = LoadNode(&status);
    EXPECT_EQ(row.expected, status);
    EXPECT_EQ(row.plugins, system->NumOfPlugins());
    // No row describes a core, so this holds for good and bad ".res" files alike.
    EXPECT_EQ(0, system->NumOfCores());
    EXPECT_EQ(row.groups, system->NumOfGroups());
    // Each good file in the table holds exactly one plug-in or one group, so a count of 0 means a
    // refused part, and the loaded flag can be worked out from the count.
    EXPECT_EQ(row.plugins ? 1 : 0, system->IsPluginLoad());
    EXPECT_EQ(row.groups ? 1 : 0, system->IsGroupLoad());
    std::string after;
    if (!row.grp.empty()) {
      ASSERT_TRUE(m_folder.Read(L"N1.grp", after));
      EXPECT_EQ(row.grp, after) << "loading never writes";
    }
  }
}

// A ".grp" in the store's own layout (as the store writes it: an indent of two spaces, keys in
// order, one final newline) is parsed group by group; its statuses are those of a whole parse:
// text that is no JSON anywhere first, then the document's own fields, then the groups'.
TEST_F(StoreLoadTest, ALaidOutGroupFileGivesTheStatusesOfAWholeParse) {
  const std::string okRes = R"({"format": 1, "plugins": [{"name": "P"}]})";
  // Builds the text in the exact layout the store writes; a changed space or line break would make
  // it a different layout. `first` is just a name, while `second` is raw text, so a row can put a
  // damaged group there, or several groups.
  auto laidOut = [](const std::string& format, const std::string& first,
                    const std::string& second) {
    return "{\n  \"format\": " + format + ",\n  \"groups\": [\n    {\n      \"name\": \"" + first +
           "\",\n      \"type\": 0\n    },\n    " + second + "\n  ]\n}\n";
  };
  // The opening brace has no indent of its own because laidOut already writes four spaces before
  // `second`; the lines after it carry theirs.
  const std::string g2 = "{\n      \"name\": \"G2\"\n    }";
  const std::string notUtf8 = "{\n      \"name\": \"\xc3\x28\"\n    }";
  const std::string typeBelowZero = "{\n      \"name\": \"G2\",\n      \"type\": -1\n    }";
  struct Row {
    const char* what;
    std::string grp;
    ScStatus expected;
    int groups;
  };
  // Rows with two faults fix which one is reported. The name G1 taken twice comes before the bad
  // bytes in the file, yet the result is SC_ERR_PARSE, so a group-by-group reader may not report
  // the duplicate until the rest has proved to be JSON. In the same way bad bytes in a group win
  // over format 2 at the top. In each failing row the sound first group is dropped as well.
  const Row rows[] = {
      {"two good groups", laidOut("1", "G1", g2), SC_OK, 2},
      {"two groups of one name", laidOut("1", "G2", g2), SC_ERR_FORMAT, 0},
      {"a second group of a type below 0", laidOut("1", "G1", typeBelowZero), SC_ERR_FORMAT, 0},
      {"a name of the first group taken again, then bytes that are not UTF-8",
       laidOut("1", "G1", "{\n      \"name\": \"G1\"\n    },\n    " + notUtf8), SC_ERR_PARSE, 0},
      {"a later format", laidOut("2", "G1", g2), SC_ERR_VERSION, 0},
      {"a later format and a group that is no JSON", laidOut("2", "G1", notUtf8), SC_ERR_PARSE,
       0},
  };
  // Written once, since only the group file differs between rows; each row overwrites N1.grp.
  ASSERT_TRUE(m_folder.Write(L"N1.res", okRes));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(m_folder.Write(L"N1.grp", row.grp));
    ScStatus status = -1;
    auto system = LoadNode(&status);
    EXPECT_EQ(row.expected, status);
    EXPECT_EQ(row.groups, system->NumOfGroups());
    // The one row that loads also shows that the groups keep the order of the file.
    if (row.groups == 2) {
      ScGroup* first = system->GetFirstGroup();
      ASSERT_TRUE(first != nullptr);
      EXPECT_TRUE(first->GetGroupName() == L"G1");
      ScGroup* second = system->GetNextGroup();
      ASSERT_TRUE(second != nullptr);
      EXPECT_TRUE(second->GetGroupName() == L"G2");
    }
    std::string after;
    ASSERT_TRUE(m_folder.Read(L"N1.grp", after));
    EXPECT_EQ(row.grp, after) << "loading never writes";
  }
}

// A yearly view whose dates are mostly alike, as a calendar's are: every map reads back as
// stored, and a map changed through GetDayMap changes alone, its equal neighbours staying.
TEST_F(StoreLoadTest, AlikeDatesOfAYearlyViewReadBackAndChangeOneByOne) {
  std::string maps = "[";
  for (int m = 0; m < SC_YEARLY_DAYMAPS; ++m) {
    maps += m ? ", " : "";
    // Two kinds of date: 3, 10, 17 and so on have the whole day set, the others steps 96 to 203.
    // At 288 steps a day a step is five minutes, so that is 08:00 to 17:00.
    maps += "\"" + (m % 7 == 3 ? DayMapHex(0, 287) : DayMapHex(96, 203)) + "\"";
  }
  maps += "]";
  ASSERT_TRUE(m_folder.Write(L"N1.res", R"({"format": 1, "plugins": [{"name": "P"}]})"));
  ASSERT_TRUE(m_folder.Write(
      L"N1.grp", R"({"format": 1, "groups": [{"name": "G", "sets": [{"name": "S", "schedules": [{"view": {"type": 6, "dayMaps": )" +
                     maps + "}}]}]}]}"));
  ScStatus status = -1;
  auto system = LoadNode(&status);
  ASSERT_EQ(SC_OK, status);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first read" : "read again after a change to the first read");
    ScGroupSchSetList sets;
    ASSERT_EQ(SC_OK, system->GetGroupSet(L"G", sets));
    RWOrdered list;
    ASSERT_EQ(SC_OK, sets.GetAllSchSets(list));
    ASSERT_EQ(1u, list.entries());
    ScView* view = static_cast<ScScheduleSet*>(list[0])->GetFirstIncSch()->GetView();
    // Checked before the loop, which indexes the maps up to this count.
    ASSERT_EQ(SC_YEARLY_DAYMAPS, view->GetTotalDayMap());
    ScDayMap* day = view->GetDayMap();
    ASSERT_TRUE(day != nullptr);
    for (int m = 0; m < SC_YEARLY_DAYMAPS; ++m) {
      SCOPED_TRACE(m);
      const bool allDay = m % 7 == 3;
      // Three steps tell the two kinds apart: 96 is set in both, while 0 and 287, the ends of the
      // day, are set only where the whole day is.
      EXPECT_EQ(allDay ? 1 : 0, day[m].iGet(0));
      EXPECT_EQ(1, day[m].iGet(96));
      EXPECT_EQ(allDay ? 1 : 0, day[m].iGet(287));
    }
    day[10].Set(0, 1);
    EXPECT_EQ(1, day[10].iGet(0));
    EXPECT_EQ(0, day[9].iGet(0)) << "an equal map stays as it was";
    EXPECT_EQ(0, day[11].iGet(0));
  }
}

TEST_F(StoreLoadTest, ANodeNameCannotLeaveTheStoreFolder) {
  // A parent folder, a subfolder with a forward slash, a path relative to a drive, the parent
  // itself, and a character that Windows forbids in file names.
  const wchar_t* names[] = {L"..\\N1", L"sub/N1", L"C:N1", L"..", L"N?"};
  ASSERT_TRUE(m_folder.Write(L"N1.res", kRes));
  for (const wchar_t* name : names) {
    // Copying character by character into a narrow string is enough here, as the names are plain
    // ASCII.
    SCOPED_TRACE(testing::Message() << "node " << std::string(name, name + wcslen(name)));
    ScSystem system(-1, -1, -1, 1, name, m_folder.Path().c_str());
    // SC_ERR_ARG and not SC_ERR_NOT_FOUND: the name itself is refused, which differs from looking
    // for a file and missing it.
    EXPECT_EQ(SC_ERR_ARG, system.Load(-1, -1, 0, 0, nullptr, nullptr));
    EXPECT_EQ(0, system.NumOfPlugins());
    // The way to the disk for writing has to refuse the name too, not just the load.
    system.DeleteGroup(L"G");
    EXPECT_EQ(SC_ERR_ARG, system.UpdateGroups(1));
  }
}

TEST_F(StoreLoadTest, LevelsOfZeroLeaveAPartUnread) {
  ASSERT_TRUE(m_folder.Write(L"N1.res", kRes));
  // The group file exists and is sound, so the 0 groups below come from the level and not from a
  // missing file.
  ASSERT_TRUE(m_folder.Write(L"N1.grp", R"({"format": 1, "groups": [{"name": "G"}]})"));
  ScSystem system(-1, -1, -1, 1, L"N1", m_folder.Path().c_str());
  // The levels stand in the order plug-ins, cores, groups. Plug-ins and cores share N1.res, so a
  // level of 0 can leave out one part of a file whose other part is read.
  ASSERT_EQ(SC_OK, system.Load(1, 0, 0, 0, nullptr, nullptr));
  EXPECT_EQ(2, system.NumOfPlugins());
  EXPECT_EQ(0, system.NumOfCores());
  EXPECT_EQ(0, system.NumOfGroups());
  EXPECT_EQ(0, system.IsCoreLoad());
  // Here the constructor sets the levels and Load passes -1, which leaves the constructor's choice
  // in force: the plug-ins stay unread although N1.res holds two.
  ScSystem groupsOnly(0, 0, 1, 1, L"N1", m_folder.Path().c_str());
  ASSERT_EQ(SC_OK, groupsOnly.Load(-1, -1, -1, 0, nullptr, nullptr));
  EXPECT_EQ(0, groupsOnly.NumOfPlugins());
  EXPECT_EQ(1, groupsOnly.NumOfGroups());
}

}  // namespace
