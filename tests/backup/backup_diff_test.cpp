// CompareBackup: what a restore would change, read from a real backup made by DoBackup and the
// live registry and node files: every registry value type, keys deep in the tree, each kind of
// .res, .grp and .set change, a damaged backup compared as far as it reads, two backups, and
// that looking changes no key and no file.
#include "backup/backup_diff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backup/backup.h"
#include "backup/backup_diff_text.h"
#include "tests/backup/backup_fixture.h"
#include "tests/support/cstring_print.h"
#include "tests/support/day_map_hex.h"
#include "tests/support/registry_snapshot.h"
#include "tests/support/registry_values.h"

namespace {

// The expected lines name keys relative to this one: a value under kTypes is told as "value Types
// ...".
const wchar_t kRun[] = L"Software\\Tavex\\KVX\\Run";
const wchar_t kTypes[] = L"Software\\Tavex\\KVX\\Run\\Types";

using Json = nlohmann::json;
typedef std::vector<unsigned char> Bytes;

// The lines as UTF-8, one a line, for failure messages.
std::string Listing(const std::vector<std::wstring>& lines) {
  std::string text;
  for (const std::wstring& line : lines) {
    // With length -1 the size includes the terminator, so the string is made one shorter. An empty
    // line gives 1 and a failed conversion 0; both leave narrow empty and skip the second call.
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
      WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, &narrow[0], size, nullptr, nullptr);
    text += "  " + narrow + "\n";
  }
  return text;
}

// The data of a string value with its terminator, hence the + 1: "AB" gives the six bytes 41 00 42
// 00 00 00.
Bytes Wide(const std::wstring& text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.c_str());
  return Bytes(bytes, bytes + (text.size() + 1) * sizeof(wchar_t));
}

// Builds REG_MULTI_SZ data. The four zero bytes are two wide characters, the end of the last
// string and the end of the list: "a|b c" gives 10 bytes of text and 14 in all. The length comes
// from size(), as the text now has nulls inside.
Bytes Wides(const std::wstring& joined) {  // '|' separates, then the list's own terminator
  std::wstring text = joined;
  std::replace(text.begin(), text.end(), L'|', L'\0');
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  Bytes data(bytes, bytes + text.size() * sizeof(wchar_t));
  data.insert(data.end(), 4, 0);
  return data;
}

// The bytes of a number as they lie in memory, low byte first on Windows: Raw<DWORD>(10) is 0a 00
// 00 00. Callers name the type, because it sets the size of the data: a plain 255 would give four
// bytes where REG_QWORD needs eight.
template <class Number>
Bytes Raw(Number value) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
  return Bytes(bytes, bytes + sizeof value);
}

// An ASSERT in a helper ends only the helper, not the test that called it; the test goes on with
// the failure recorded. Empty data is written as a value of zero length, which is not the same as
// no value.
void SetValue(const wchar_t* key, const wchar_t* name, DWORD type, const Bytes& data) {
  ASSERT_EQ(ERROR_SUCCESS,
            SetRegistryValue(key, name, type, data.data(), static_cast<DWORD>(data.size())));
}

// An empty name deletes the key's default value, which the row named L"" relies on.
void DeleteValue(const wchar_t* key, const wchar_t* name) {
  HKEY handle = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_SET_VALUE, &handle));
  RegDeleteValueW(handle, name);
  RegCloseKey(handle);
}

// The seven day maps of a weekly view in service from `from` to `to` (minutes) on Monday only.
Json MondayMaps(int from, int to) {
  // Maps are in the order of the days with Monday at index 1, and a slot is five minutes. The end
  // is exclusive: 480 to 1080 sets slots 96 to 215, which reads 08:00-18:00. Times should be
  // multiples of 5, as the division drops the rest.
  Json maps = Json::array();
  for (int day = 0; day < 7; ++day) {
    maps.push_back(
        DayMapHex([&](int slot) { return day == 1 && slot >= from / 5 && slot < to / 5; }));
  }
  return maps;
}

// A group with one weekly schedule of its name for the printer LPT1.
Json Group(const std::string& name, const std::string& desc, const Json& attributes, int from,
           int to) {
  // The name goes into the group, its set and its schedule alike. Two groups made with different
  // names therefore differ inside as well, and are not the same content under another name; a test
  // that wants a rename must change the outer name alone.
  const Json view = {{"type", 2}, {"dayMaps", MondayMaps(from, to)}};
  const Json schedule = {{"name", name}, {"view", view}};
  const Json set = {
      {"name", name}, {"resources", Json::array({"LPT1"})}, {"schedules", Json::array({schedule})}};
  return {{"name", name}, {"desc", desc}, {"attributes", attributes}, {"sets", Json::array({set})}};
}

// A plug-in served by `library`, with the resource type Printer (its property Paper of
// `paper`) and the printer LPT1 of number `number`.
Json Plugin(const std::string& name, const std::string& label, const std::string& library,
            int number, const Json& paper) {
  // Only the arguments vary; the keys Printer and LPT1, the id and the tag are the same for every
  // plug-in, so a comparison shows just what a test changed. Json::array is spelled out because a
  // braced list of pairs that start with a string would become an object.
  const Json property = {{"key", "Paper"}, {"values", paper}};
  const Json type = {{"key", "Printer"}, {"id", 3}, {"properties", Json::array({property})}};
  const Json printer = {{"key", "LPT1"}, {"type", "Printer"}, {"number", number}};
  return {{"name", name},
          {"label", label},
          {"packages", Json::array({{{"library", library}, {"tag", "Print"}}})},
          {"resourceTypes", Json::array({type})},
          {"resources", Json::array({printer})}};
}

// Plug-ins and cores are separate lists of entries of the same form, so a test can move one entry
// from one list to the other.
std::string Res(const Json& plugins, const Json& cores = Json::array()) {
  return Json{{"format", 1}, {"plugins", plugins}, {"cores", cores}}.dump();
}

std::string Grp(const Json& groups) { return Json{{"format", 1}, {"groups", groups}}.dump(); }

std::string Set(const Json& settings) { return Json{{"format", 1}, {"settings", settings}}.dump(); }

// The node's usual files, as the backup of SetUp holds them.
const Json kPrint = Plugin("Print", "Printing", "Varnel.dll", 1, Json::array({"A4"}));
// In service on Mondays from 480 to 1080 minutes, that is 08:00 to 18:00.
const Json kHelpDesk = Group("Help desk", "Working days", Json::array({1, 2}), 480, 1080);
const Json kEnglish = {{"Language", "en"}};

// SetUp leaves a node and a backup that agree. A test then changes the live side, or sets up
// another state and takes a new backup into m_name, and calls Changes, which fills m_result and
// m_count; Problems and Kept only read that result, so they come after it. Lines read from what is
// there now to what the restore would bring: live value, arrow, backup value.
class BackupDiffTest : public BackupTest {
 protected:
  // The node as it is backed up: a few run-time values and node files of every kind.
  void SetUp() override {
    ScratchKey::SetText(kRun + std::wstring(L"\\Settings"), L"Mode", L"saved");
    WriteNode(Res(Json::array({kPrint})), Grp(Json::array({kHelpDesk})), Set(kEnglish));
    m_name = Backup();
  }

  // Replaces all three files whole, so a test must pass again the parts it wants unchanged.
  void WriteNode(const std::string& res, const std::string& grp, const std::string& set) const {
    ASSERT_TRUE(WriteFileBytes(NodeFile(L".res"), res));
    ASSERT_TRUE(WriteFileBytes(NodeFile(L".grp"), grp));
    ASSERT_TRUE(WriteFileBytes(NodeFile(L".set"), set));
  }

  // EXPECT is used because gtest's ASSERT needs a function that returns void. The name returned is
  // the last part of the folder's path, the form CompareBackup takes.
  static CString Backup() {
    const CString folder = DoBackup(L"test", L"diff");
    EXPECT_FALSE(folder.IsEmpty());
    return folder.Mid(folder.ReverseFind(L'\\') + 1);
  }

  std::wstring BackupFile(const wchar_t* name) const {
    return std::wstring(kBackupRoot) + L"\\" + Text(m_name) + L"\\" + name;
  }

  // Compares m_name with `other` (the live node when empty); the lines of area `area` that a
  // restore applies, or of every area with -1. Kept entries are not among them.
  std::vector<std::wstring> Changes(int area = -1, const CString& other = CString()) {
    // The count is of the whole comparison, whatever area is asked for here, and has no kept
    // entries in it. The same m_result is passed each time, so tests that compare twice also rely
    // on CompareBackup starting it anew.
    m_count = CompareBackup(m_name, other, &m_result);
    std::vector<std::wstring> lines;
    for (POSITION pos = m_result.differences.GetHeadPosition(); pos != nullptr;) {
      const BackupDifference& difference = m_result.differences.GetNext(pos);
      // A negative area switches the filter off, while kept entries are dropped in either case.
      if (difference.kind == kDiffKept || (area >= 0 && difference.area != area)) continue;
      lines.push_back(Text(DifferenceText(difference)));
    }
    return lines;
  }

  std::vector<std::wstring> Problems() const {
    std::vector<std::wstring> lines;
    for (POSITION pos = m_result.problems.GetHeadPosition(); pos != nullptr;) {
      lines.push_back(Text(m_result.problems.GetNext(pos)));
    }
    return lines;
  }

  std::vector<std::wstring> Kept() const {
    std::vector<std::wstring> lines;
    for (POSITION pos = m_result.differences.GetHeadPosition(); pos != nullptr;) {
      const BackupDifference& difference = m_result.differences.GetNext(pos);
      if (difference.kind == kDiffKept) lines.push_back(Text(DifferenceText(difference)));
    }
    return lines;
  }

  CString m_name;
  BackupComparison m_result;
  // Neither a count nor the -1 of a refusal, so a check made before any comparison fails.
  int m_count = -2;
};

// Everything a comparison could touch, byte for byte.
struct Everything {
  // Both registry trees, the live node files, and the record and saved tree of the backup, so that
  // a write on either side shows.
  RegistrySnapshot product, twin;
  std::string set, res, grp, backupRecord, backupTree;
  bool operator==(const Everything& other) const {
    return product == other.product && twin == other.twin && set == other.set && res == other.res &&
           grp == other.grp && backupRecord == other.backupRecord && backupTree == other.backupTree;
  }
};

TEST_F(BackupDiffTest, ABackupOfTheNodeAsItIsChangesNothingAndLookingTouchesNothing) {
  auto everything = [this] {
    return Everything{TakeRegistrySnapshot(L"Software\\Tavex"),
                      TakeRegistrySnapshot(L"Software\\TavexTemp"),
                      FileBytes(NodeFile(L".set")),
                      FileBytes(NodeFile(L".res")),
                      FileBytes(NodeFile(L".grp")),
                      FileBytes(BackupFile(L"backup.sha256")),
                      FileBytes(BackupFile(L"tavex.reg"))};
  };
  const Everything before = everything();
  // The second Changes() runs only when the check fails, as gtest evaluates the message only then.
  EXPECT_TRUE(Changes().empty()) << Listing(Changes());
  EXPECT_EQ(0, m_count);
  EXPECT_TRUE(Problems().empty()) << Listing(Problems());
  // Even with nothing to change, the installation paths are told as kept, which is why m_count is
  // 0 while the list has an entry.
  EXPECT_EQ(std::vector<std::wstring>{L"key Common\\Paths kept: this machine's installation paths"},
            Kept());
  EXPECT_TRUE(before == everything()) << "the comparison changed a key or a file";
  EXPECT_FALSE(ScratchKey::Exists(L"Software\\TavexTemp")) << "no twin is loaded";
}

TEST_F(BackupDiffTest, EveryValueTypeIsShownAsTheRegistryEditorShowsIt) {
  Bytes big(300, 0xab);
  // The text before the cut: 10 characters and 40 times 3 make 130, beyond the limit of 120. The
  // size note takes 13, so 107 stay: REG_BINARY, 32 bytes of " ab" and one space, then the note.
  std::wstring cutBig = L"REG_BINARY";
  for (int i = 0; i < 40; ++i) cutBig += L" ab";
  const std::wstring sized = L"\u2026 (300 bytes)";  // the cut text is 120 characters long
  // One value on both sides and the line it must give. A type change is told with both types, and
  // a REG_SZ of three bytes, which is no whole number of wide characters, is shown as bytes.
  struct Row {
    const wchar_t* name;
    DWORD backupType;  // REG_NONE with no bytes: the backup lacks it
    Bytes backup;
    DWORD liveType;  // likewise for the node
    Bytes live;
    std::wstring line;
    // Both conditions are needed: a REG_BINARY of no bytes is a value of zero length, and a
    // REG_NONE with a byte is a value too; only REG_NONE without bytes stands for absence.
    bool lacks(bool backupSide) const {
      return (backupSide ? backup : live).empty() &&
             (backupSide ? backupType : liveType) == REG_NONE;
    }
  } rows[] = {
      {L"Sz", REG_SZ, Wide(L"new text"), REG_SZ, Wide(L"old text"),
       L"value Types \"Sz\": REG_SZ \"old text\" \u2192 REG_SZ \"new text\""},
      {L"Expand", REG_EXPAND_SZ, Wide(L"%SystemRoot%\\a"), REG_EXPAND_SZ, Wide(L"%TEMP%"),
       L"value Types \"Expand\": REG_EXPAND_SZ \"%TEMP%\" \u2192 REG_EXPAND_SZ "
       L"\"%SystemRoot%\\a\""},
      {L"Dword", REG_DWORD, Raw<DWORD>(10), REG_DWORD, Raw<DWORD>(7),
       L"value Types \"Dword\": REG_DWORD 0x00000007 (7) \u2192 REG_DWORD 0x0000000a (10)"},
      {L"Qword", REG_QWORD, Raw<unsigned long long>(0x100000000ull), REG_QWORD,
       Raw<unsigned long long>(255),
       L"value Types \"Qword\": REG_QWORD 0x00000000000000ff (255) \u2192 REG_QWORD "
       L"0x0000000100000000 (4294967296)"},
      {L"Binary", REG_BINARY, Bytes{1, 2, 0xff}, REG_BINARY, Bytes{},
       L"value Types \"Binary\": REG_BINARY (zero-length) \u2192 REG_BINARY 01 02 ff"},
      {L"Multi", REG_MULTI_SZ, Wides(L"a|b c"), REG_MULTI_SZ, Wides(L"a"),
       L"value Types \"Multi\": REG_MULTI_SZ \"a\" \u2192 REG_MULTI_SZ \"a\", \"b c\""},
      {L"None", REG_NONE, Bytes{1}, REG_NONE, Bytes{2},
       L"value Types \"None\": REG_NONE 02 \u2192 REG_NONE 01"},
      {L"Retyped", REG_DWORD, Raw<DWORD>(5), REG_SZ, Wide(L"5"),
       L"value Types \"Retyped\": REG_SZ \"5\" \u2192 REG_DWORD 0x00000005 (5)"},
      {L"OddString", REG_SZ, Bytes{0x41, 0, 0x42}, REG_SZ, Wide(L"AB"),
       L"value Types \"OddString\": REG_SZ \"AB\" \u2192 REG_SZ 41 00 42"},
      {L"Long", REG_BINARY, big, REG_BINARY, Bytes{0xab},
       L"value Types \"Long\": REG_BINARY ab \u2192 " + cutBig.substr(0, 120 - sized.size()) +
           sized},
      {L"", REG_SZ, Wide(L"default"), REG_SZ, Wide(L"other"),
       L"value Types \"(Default)\": REG_SZ \"other\" \u2192 REG_SZ \"default\""},
      {L"OnlyInBackup", REG_DWORD, Raw<DWORD>(1), REG_NONE, Bytes{},
       L"value Types \"OnlyInBackup\" added: REG_DWORD 0x00000001 (1)"},
      {L"OnlyOnNode", REG_NONE, Bytes{}, REG_SZ, Wide(L"gone"),
       L"value Types \"OnlyOnNode\" removed: REG_SZ \"gone\""},
  };
  // First the backup's side is written and backed up, then the same key is turned into the node's
  // side.
  for (const Row& row : rows) {
    if (!row.lacks(true)) SetValue(kTypes, row.name, row.backupType, row.backup);
  }
  // Replaces the backup of SetUp, which was taken before these values existed.
  m_name = Backup();
  for (const Row& row : rows) {
    // Deleted first, so that a value the node is to lack, such as OnlyInBackup, is really gone and
    // not left over from the backup's side.
    if (!row.lacks(true)) DeleteValue(kTypes, row.name);
    if (!row.lacks(false)) SetValue(kTypes, row.name, row.liveType, row.live);
  }
  const std::vector<std::wstring> lines = Changes(kDiffRunKey);
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(row.name)));
    // Each line is looked for anywhere in the list, so the order of the values is not part of the
    // test.
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), row.line))
        << Listing({row.line}) << " not among\n"
        << Listing(lines);
  }
  // With each row's line found, an equal count leaves no room for an unexpected one. The total
  // agrees as well, since no other area was changed.
  EXPECT_EQ(sizeof rows / sizeof rows[0], lines.size()) << Listing(lines);
  EXPECT_EQ(static_cast<int>(lines.size()), m_count);
}

TEST_F(BackupDiffTest, KeysAddedAndRemovedDeepInTheTreeAreToldOnceAtTheirTop) {
  // Deep\A will hold two values, Leaf and Stem, and two sub-keys, B and B\C: the numbers expected
  // in its one line.
  ScratchKey::SetText(kRun + std::wstring(L"\\Deep\\A\\B\\C"), L"Leaf", L"1");
  ScratchKey::SetText(kRun + std::wstring(L"\\Deep\\A"), L"Stem", L"2");
  ScratchKey::SetText(kRun + std::wstring(L"\\Deep\\Kept"), L"Same", L"3");
  m_name = Backup();
  // Only the node loses the key. The backup still has it, so a restore would add it.
  ASSERT_EQ(ERROR_SUCCESS, ScratchKey::Delete(kRun + std::wstring(L"\\Deep\\A")));
  // Made after the backup, so X goes on a restore, with one value and the one sub-key Y. Its
  // parent Kept is on both sides and is not told.
  ScratchKey::SetText(kRun + std::wstring(L"\\Deep\\Kept\\X\\Y"), L"New", L"4");
  // Registry names ignore case, so this writes the same value with the same text and must give no
  // line.
  ScratchKey::SetText(kRun + std::wstring(L"\\deep\\kept"), L"SAME", L"3");  // case only
  // The extra parentheses keep the commas of the braced list from splitting the macro's arguments.
  EXPECT_EQ((std::vector<std::wstring>{L"key Deep\\A added: 2 values, 2 sub-keys",
                                       L"key Deep\\Kept\\X removed: 1 value, 1 sub-key"}),
            Changes(kDiffRunKey));
}

TEST_F(BackupDiffTest, ThisMachinesInstallationPathsAreSaidAsKept) {
  // Written after the backup, so the backup lacks it. Under another key it would be told as
  // removed; here it must appear only among the kept entries and not be counted.
  ScratchKey::SetText(kPathsKey, L"Marker", L"this machine");
  EXPECT_TRUE(Changes(kDiffRunKey).empty()) << Listing(Changes(kDiffRunKey));
  EXPECT_EQ(0, m_count);
  EXPECT_EQ(
      (std::vector<std::wstring>{
          L"key Common\\Paths kept: this machine's installation paths",
          L"value Common\\Paths \"Marker\" kept: REG_SZ \"this machine\" (the backup has none)"}),
      Kept());
}

TEST_F(BackupDiffTest, EachKindOfResChange) {
  // The backup still holds kPrint alone, so every line leads back to it. The one changed library
  // shows twice, as the component and in the packages, and Fax, which only the node has, goes with
  // its type and its resource.
  WriteNode(
      Res(Json::array({Plugin("Print", "Old printing", "Other.dll", 2, Json::array({"A4", "A3"})),
                       Plugin("Fax", "Faxing", "Varnel.dll", 1, Json::array())})),
      Grp(Json::array({kHelpDesk})), Set(kEnglish));
  EXPECT_EQ((std::vector<std::wstring>{
                L"plug-in Print: label: Old printing \u2192 Printing",
                L"plug-in Print: component: Other.dll (Print) \u2192 Varnel.dll (Print)",
                L"plug-in Print: packages: Other.dll (Print) \u2192 Varnel.dll (Print)",
                L"resource type Print\\Printer: properties: Paper = A4 | A3 \u2192 Paper = A4",
                L"resource Print\\LPT1: number: 2 \u2192 1",
                L"plug-in Fax removed",
                L"resource type Fax\\Printer removed",
                L"resource Fax\\LPT1 removed",
            }),
            Changes(kDiffResources));
  // The same entry now stands among the cores on the node and among the plug-ins in the backup.
  // That must give one addition and one removal, though name and content are equal.
  WriteNode(Res(Json::array(), Json::array({kPrint})), Grp(Json::array({kHelpDesk})),
            Set(kEnglish));
  EXPECT_EQ((std::vector<std::wstring>{L"plug-in Print added", L"core Print removed"}),
            Changes(kDiffResources))
      << "a core is not the plug-in of its name";
}

TEST_F(BackupDiffTest, EachKindOfGroupChangeWithTheDaysAsRanges) {
  // The backup of SetUp has one group, so the node is given three and backed up again.
  WriteNode(Res(Json::array({kPrint})),
            Grp(Json::array({kHelpDesk, Group("Printers", "Office hours", Json::array(), 420, 1200),
                             Group("Old", "Gone soon", Json::array(), 0, 60)})),
            Set(kEnglish));
  m_name = Backup();
  // The node now shares only Help desk with the backup, with another description, other attributes
  // and a start at 540 instead of 480 minutes: 09:00 against 08:00.
  WriteNode(Res(Json::array({kPrint})),
            Grp(Json::array({Group("Help desk", "Every day", Json::array({1, 3}), 540, 1080),
                             Group("Office printers", "Office hours", Json::array(), 420, 1200),
                             Group("Night", "After hours", Json::array(), 1200, 1440)})),
            Set(kEnglish));
  // Changes of a group on both sides come first, then groups only the backup has, then groups only
  // the node has.
  EXPECT_EQ((std::vector<std::wstring>{
                L"group Help desk: description: Every day \u2192 Working days",
                L"group Help desk: attributes: 1, 3 \u2192 1, 2",
                L"group Help desk: Help desk, weekly, Monday: 09:00-18:00 \u2192 08:00-18:00",
                // The schedule is named after its group, so a rename is one only in name when
                // the schedule keeps its name: here it is no rename.
                L"group Printers added",
                L"group Old added",
                L"group Office printers removed",
                L"group Night removed",
            }),
            Changes(kDiffGroups));
}

TEST_F(BackupDiffTest, AGroupOfTheSameContentUnderAnotherNameIsARename) {
  Json other = kHelpDesk;
  // Only the outer name changes. The set and the schedule are still called Help desk, so the
  // content matches and one rename is told instead of an addition and a removal.
  other["name"] = "Service desk";
  WriteNode(Res(Json::array({kPrint})), Grp(Json::array({other})), Set(kEnglish));
  EXPECT_EQ(std::vector<std::wstring>{L"group Service desk renamed to Help desk"},
            Changes(kDiffGroups));
  EXPECT_EQ(1, m_count);
}

TEST_F(BackupDiffTest, SettingsAddedRemovedAndChanged) {
  // The backup holds only Language with en, so Language is changed back and Theme, unknown to the
  // backup, is removed.
  WriteNode(Res(Json::array({kPrint})), Grp(Json::array({kHelpDesk})),
            Set({{"Language", "de"}, {"Theme", "dark"}}));
  EXPECT_EQ((std::vector<std::wstring>{L"setting Language: value: de \u2192 en",
                                       L"setting Theme removed"}),
            Changes(kDiffSettings));
}

TEST_F(BackupDiffTest, ABackupWithoutSettingsKeepsTheNodes) {
  // Deleted before the new backup is taken, so that the backup has no node.set at all, which
  // differs from one with no settings in it.
  ASSERT_TRUE(DeleteFileW(NodeFile(L".set").c_str()));
  m_name = Backup();
  // Theme is in no backup. Were the missing file read as empty settings, it would be told as
  // removed.
  WriteNode(Res(Json::array({kPrint})), Grp(Json::array({kHelpDesk})), Set({{"Theme", "x"}}));
  EXPECT_TRUE(Changes(kDiffSettings).empty());
  EXPECT_EQ((std::vector<std::wstring>{
                L"key Common\\Paths kept: this machine's installation paths",
                L"file node.set kept: the backup holds no settings: the node's stay as they are"}),
            Kept());
}

TEST_F(BackupDiffTest, ADamagedBackupIsComparedAsFarAsItReadsWithItsProblemsFirst) {
  // One difference in the registry and one in .res, on either side of the unreadable .grp, to show
  // that the comparison goes on past it.
  ScratchKey::SetText(kRun + std::wstring(L"\\Settings"), L"Mode", L"live");
  ASSERT_TRUE(WriteFileBytes(BackupFile(L"node.grp"), "{ not json"));
  WriteNode(Res(Json::array({Plugin("Print", "Relabelled", "Varnel.dll", 1, Json::array({"A4"}))})),
            Grp(Json::array({kHelpDesk})), Set(kEnglish));
  // Kept for two uses: to show that the comparison leaves the saved tree alone, and to write half
  // of it back further down.
  const std::string tree = FileBytes(BackupFile(L"tavex.reg"));
  const RegistrySnapshot product = TakeRegistrySnapshot(L"Software\\Tavex");

  // Must run before Problems, which reads the result it leaves.
  const std::vector<std::wstring> lines = Changes();
  const std::wstring name = Text(m_name);
  EXPECT_EQ((std::vector<std::wstring>{
                L"backup " + name + L": node.grp differs from the integrity record",
                L"backup " + name + L": node.grp does not read, so it is not compared (error 2)"}),
            Problems());
  // No group line: the node's Help desk must not be told as removed because the backup's groups
  // cannot be read.
  EXPECT_EQ((std::vector<std::wstring>{
                L"value Settings \"Mode\": REG_SZ \"live\" \u2192 REG_SZ \"saved\"",
                L"plug-in Print: label: Relabelled \u2192 Printing"}),
            lines)
      << "what reads is compared";
  // The damaged file stays as it was found; the comparison does not mend the backup.
  EXPECT_EQ("{ not json", FileBytes(BackupFile(L"node.grp")));
  EXPECT_EQ(tree, FileBytes(BackupFile(L"tavex.reg")));
  EXPECT_EQ(product, TakeRegistrySnapshot(L"Software\\Tavex"));

  // A saved tree cut short: the run-time key is left out, the files still compared.
  ASSERT_TRUE(WriteFileBytes(BackupFile(L"tavex.reg"), tree.substr(0, tree.size() / 2)));
  // node.grp is still damaged here, so its problems are in this list too. That is why the checks
  // below look at the first entry and search for another instead of comparing the whole list.
  const std::vector<std::wstring> rest = Changes();
  const std::vector<std::wstring> problems = Problems();
  // ASSERT, because problems[0] below needs an entry.
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(L"backup " + name + L": tavex.reg is not a whole saved registry tree", problems[0]);
  EXPECT_NE(problems.end(), std::find(problems.begin(), problems.end(),
                                      L"backup " + name +
                                          L": tavex.reg does not read as a saved tree of "
                                          L"Software\\Tavex, so the run-time key is not compared"))
      << Listing(problems);
  // The Mode line is gone although the live value still differs: half a tree is not compared in
  // part.
  EXPECT_EQ(std::vector<std::wstring>{L"plug-in Print: label: Relabelled \u2192 Printing"}, rest);
}

TEST_F(BackupDiffTest, TwoBackupsAreComparedWithEachOtherNotWithTheNode) {
  // Three states of one value: "saved" in the backup of SetUp, "second" in this one and "live" on
  // the node. The expected line names the first two, so any reading of the node would show.
  ScratchKey::SetText(kRun + std::wstring(L"\\Settings"), L"Mode", L"second");
  const CString second = Backup();
  ScratchKey::SetText(kRun + std::wstring(L"\\Settings"), L"Mode", L"live");
  // The backup passed as the other side takes the place of the node, on the left of the arrow. The
  // node files are the same in both backups, so this is the single difference.
  EXPECT_EQ(
      std::vector<std::wstring>{
          L"value Settings \"Mode\": REG_SZ \"second\" \u2192 REG_SZ \"saved\""},
      Changes(-1, second));
  EXPECT_EQ(1, m_count);
}

TEST_F(BackupDiffTest, ANameThatIsNoBackupIsRefusedWithItsReason) {
  // A refusal gives -1, apart from the 0 of a comparison that found nothing, and leaves its reason
  // in the problems.
  EXPECT_EQ(-1, CompareBackup(L"..\\x", L"", &m_result));
  EXPECT_EQ(std::vector<std::wstring>{L"\"..\\x\" is not the name of a backup folder"}, Problems());
  // The second name is checked like the first. The list then holds this reason alone, so the one
  // from the call before has been cleared.
  EXPECT_EQ(-1, CompareBackup(m_name, L"991231a", &m_result));
  EXPECT_EQ(std::vector<std::wstring>{L"there is no backup folder C:\\kvxCfgBackups\\991231a"},
            Problems());
  // Without a place for the result even a good name is refused.
  EXPECT_EQ(-1, CompareBackup(m_name, L"", nullptr));
}

}  // namespace
