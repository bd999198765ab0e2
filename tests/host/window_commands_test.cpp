// The File commands of the window: a new group saved as new and then as changed, a save the
// store refuses (said in words, nothing lost), the question about unsaved changes, and a backup
// made and restored from the window.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/cstring.h"
#include "host/gui/grid_pointer.h"
#include "host/gui/gui_resource_ids.h"
#include "host/gui/ui_controls.h"
#include "iface/supervisor.h"
#include "schedules/my_res_group.h"
#include "tests/host/window_fixture.h"
#include "tests/support/modal_driver.h"
#include "tests/support/scratch_folder.h"
#include "tree/globals.h"
#include "tree/my_res_root.h"
#include "win32_resources/resource_ids.h"

namespace {

// Both backup tests delete this folder at their start and end, so leftovers from another run
// cannot change what they count and read. The expected status texts spell the same path out, so
// the two have to change together.
const wchar_t kBackupRoot[] = L"C:\\kvxCfgBackups";

using Messages = std::vector<std::pair<int, std::wstring>>;

// Keeps the stored order, so comparisons also check where a save puts a group. With its third
// argument false, parse throws no exception: text that is not JSON comes back discarded and gives
// an empty list.
std::vector<std::string> StoredNames(const std::string& grp) {
  std::vector<std::string> names;
  nlohmann::json doc = nlohmann::json::parse(grp, nullptr, false);
  if (doc.is_discarded()) return names;
  for (const nlohmann::json& group : doc["groups"]) names.push_back(group.value("name", ""));
  return names;
}

std::vector<std::wstring> BoxTexts(const ScriptedApp& app) {
  std::vector<std::wstring> texts;
  for (const ScriptedApp::Box& box : app.boxes) texts.emplace_back(static_cast<const wchar_t*>(box.text));
  return texts;
}

TEST_F(EditorWindowTest, ANewGroupIsSavedAsNewThenAsChanged) {
  OpenAndLoad();
  PressWithControl(m_window.Tree().Window(), 'N');
  CString name(L"New Resource Group");
  MyResGroup* group = ResRoot.FindResGroup(&name);
  ASSERT_NE(nullptr, group) << "Ctrl+N names the group with GetUniqueName";
  EXPECT_EQ(group, m_window.Groups().Group()) << "and shows it";
  SendMessageW(Control(GroupPane::kAddScheduleId), BM_CLICK, 0, 0);
  // The drag runs along row 1 from minute 7 * 60 = 420 to minute 9 * 60 = 540, so the stored day
  // map at index 1 must read {420, 540}. The later drag does the same for row 2 and index 2.
  EXPECT_TRUE(DragRange(Control(GroupPane::kGridId), 1, 7 * 60, 1, 9 * 60));
  PressWithControl(m_window.Tree().Window(), 'S');
  EXPECT_EQ((std::vector<std::string>{"Day", "Week", "Year", "New Resource Group"}),
            StoredNames(StoredGroups()));
  std::vector<std::string> maps = StoredDayMaps("New Resource Group");
  ASSERT_EQ(7u, maps.size()) << "a new schedule is weekly";
  EXPECT_EQ(DayMapText({{420, 540}}), maps[1]);

  EXPECT_TRUE(DragRange(Control(GroupPane::kGridId), 2, 7 * 60, 2, 9 * 60));
  PressWithControl(m_window.Tree().Window(), 'S');
  maps = StoredDayMaps("New Resource Group");
  ASSERT_EQ(7u, maps.size());
  EXPECT_EQ(DayMapText({{420, 540}}), maps[2]);
  // The messages are read once, after both saves, so their order is checked as well as their
  // kinds.
  EXPECT_EQ((Messages{{UpdateConfigMsg::UCT_GROUP_NEW, L"New Resource Group"},
                      {UpdateConfigMsg::UCT_GROUP_CHANGED, L"New Resource Group"}}),
            ManagerMessages());
}

// The box names the group as "Day", the name just typed, not as "Week", the name it is stored
// under. Renaming it again to a free name shows that the refused change was kept and can still be
// saved.
TEST_F(EditorWindowTest, ASaveTheStoreRefusesIsSaidAndTheChangeIsKept) {
  OpenAndLoad();
  ASSERT_NE(nullptr, SelectGroup(L"Week"));
  const std::string before = StoredGroups();
  // A rename onto the name of another stored group, typed into the name field.
  SetWindowTextW(Control(GroupPane::kNameId), L"Day");
  EXPECT_EQ(1, m_window.UnsavedCount());
  m_window.Save();
  ASSERT_EQ(1u, m_app.boxes.size());
  EXPECT_NE(-1, m_app.boxes[0].text.Find(L"the group \"Day\" was not saved: another group is "
                                         L"already stored under that name"))
      << testing::PrintToString(static_cast<const wchar_t*>(m_app.boxes[0].text));
  EXPECT_EQ(before, StoredGroups()) << "the store is as it was";
  EXPECT_TRUE(ManagerMessages().empty());
  EXPECT_EQ(1, m_window.UnsavedCount()) << "the change is still there to save";

  SetWindowTextW(Control(GroupPane::kNameId), L"Weekdays");
  m_window.Save();
  // The renamed group is stored last, after Year, not in the place Week had between Day and Year.
  EXPECT_EQ((std::vector<std::string>{"Day", "Year", "Weekdays"}), StoredNames(StoredGroups()));
  EXPECT_EQ(0, m_window.UnsavedCount());
}

TEST_F(EditorWindowTest, TwoStoredGroupsWhoseNamesDifferInCaseAreEachShownAndSaved) {
  // A store written before such names were refused.
  ASSERT_TRUE(m_node.WriteGroups(R"([{"name": "Keep", "desc": "first"},
                                    {"name": "keep", "desc": "second"}])"));
  OpenAndLoad();
  ASSERT_EQ(2, ResRoot.m_numObjects);
  const HWND tree = m_window.Tree().Window();
  for (int i = 0; i < 2; ++i) {
    MyResGroup* group = ResRoot.GetResGroup(i);
    ASSERT_NE(nullptr, group);
    SCOPED_TRACE(testing::PrintToString(std::wstring(static_cast<const wchar_t*>(group->GetName()))));
    HTREEITEM item = m_window.Tree().Find(TreeItem::kGroup, group, 0);
    ASSERT_NE(nullptr, item) << "each group has its own item";
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(group->GetName())), TreeItemText(tree, item));
    Select(TreeItem::kGroup, group);
    EXPECT_EQ(group, m_window.Groups().Group()) << "and its own pane";
    SetWindowTextW(Control(GroupPane::kDescriptionId), i == 0 ? L"first, edited" : L"second, edited");
  }
  EXPECT_EQ(2, m_window.UnsavedCount());
  m_window.Save();
  EXPECT_TRUE(m_app.boxes.empty()) << testing::PrintToString(BoxTexts(m_app));
  EXPECT_EQ(0, m_window.UnsavedCount());
  nlohmann::json doc = nlohmann::json::parse(StoredGroups(), nullptr, false);
  // A std::map with string keys tells case apart, so Keep and keep stay two entries. Had one save
  // overwritten the other group, an entry would be missing or carry the wrong description.
  std::map<std::string, std::string> descriptions;
  for (const nlohmann::json& group : doc["groups"]) {
    descriptions[group.value("name", "")] = group.value("desc", "");
  }
  EXPECT_EQ((std::map<std::string, std::string>{{"Keep", "first, edited"},
                                                {"keep", "second, edited"}}),
            descriptions);
}

// Each row drags 00:00 to 01:00 on Week's row 0 and closes with one answer. Yes has to come last:
// it stores {0, 60} for that day, and a later row that expects nothing saved would find the range
// already in the store.
TEST_F(EditorWindowTest, ClosingWithUnsavedChangesAsksFirst) {
  struct Row {
    const char* what;
    int answer;
    bool closed;
    bool saved;
  } rows[] = {
      {"Cancel keeps the window and the change", IDCANCEL, false, false},
      {"No closes without saving", IDNO, true, false},
      {"Yes saves, then closes", IDYES, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (!m_window.m_hWnd) {
      ASSERT_TRUE(m_window.Open(SW_SHOWNORMAL));
    }
    OpenAndLoad();
    ASSERT_NE(nullptr, SelectGroup(L"Week"));
    EXPECT_TRUE(DragRange(Control(GroupPane::kGridId), 0, 0, 0, 60));
    const std::string before = StoredGroups();
    m_app.boxes.clear();
    m_app.Answer({row.answer});
    SendMessageW(m_window.m_hWnd, WM_CLOSE, 0, 0);
    ASSERT_EQ(1u, m_app.boxes.size());
    EXPECT_NE(-1, m_app.boxes[0].text.Find(L"\"Week\"")) << "the question names the group";
    // MB_TYPEMASK keeps the bits that choose the buttons and drops those for the icon and the
    // default button.
    EXPECT_EQ(static_cast<UINT>(MB_YESNOCANCEL), m_app.boxes[0].type & MB_TYPEMASK);
    EXPECT_EQ(row.closed, m_window.m_hWnd == nullptr);
    EXPECT_EQ(row.saved, StoredDayMaps("Week")[0] == DayMapText({{0, 60}}));
    if (!row.saved) {
      EXPECT_EQ(before, StoredGroups());
    }
    // Cancel leaves the window open with its change pending. Exit is then answered with No, which
    // drops the change, so the next row starts from the stored groups.
    if (m_window.m_hWnd) {
      m_app.Answer({IDNO});
      m_window.Exit();
    }
  }
}

TEST_F(EditorWindowTest, ABackupMadeInTheWindowIsRestoredFromItsList) {
  RemoveFolderTree(kBackupRoot);
  OpenAndLoad();
  const std::string atBackup = StoredGroups();
  {
    // The driver has to exist before Backup is called, because the call does not return while the
    // modal prompt is open. The inner block ends this driver before the one for the restore dialog
    // is made.
    ModalDriver driver([](HWND prompt) {
      SetDlgItemTextW(prompt, IDC_ZQ_PROMPT_EDIT, L"before the test's edits");
      PressButton(prompt, IDOK);
    });
    m_window.Backup();
    EXPECT_TRUE(driver.Ran());
  }
  const CString status = m_window.StatusText(MainWindow::kMessagePart);
  ASSERT_NE(-1, status.Find(L"Backed up into C:\\kvxCfgBackups\\")) << testing::PrintToString(
      static_cast<const wchar_t*>(status));
  std::string log;
  ASSERT_TRUE(ReadFileBytes(std::wstring(kBackupRoot) + L"\\backup.log", log));
  EXPECT_NE(std::string::npos, log.find("\tbefore the test's edits\r\n")) << log;

  ASSERT_NE(nullptr, SelectGroup(L"Week"));
  EXPECT_TRUE(DragRange(Control(GroupPane::kGridId), 0, 0, 0, 60));
  m_window.Save();
  // Without a real difference here, the comparison after the restore would pass even if nothing
  // were restored.
  ASSERT_NE(atBackup, StoredGroups());

  int listed = -1;
  ModalDriver driver([&](HWND dialog) {
    listed = ListView_GetItemCount(GetDlgItem(dialog, IDC_RESTORE_LIST));
    PressButton(dialog, IDOK);  // the newest backup is chosen
  });
  m_window.Restore();
  EXPECT_TRUE(driver.Ran());
  EXPECT_EQ(1, listed);
  EXPECT_EQ((std::vector<std::wstring>{L"Same version!"}), BoxTexts(m_app))
      << "the version question";
  EXPECT_EQ(atBackup, StoredGroups()) << "the node's groups are those of the backup";
  EXPECT_NE(-1, m_window.StatusText(MainWindow::kMessagePart).Find(L"Restored from"));
  CString week(L"Week");
  MyResGroup* group = ResRoot.FindResGroup(&week);
  ASSERT_NE(nullptr, group) << "the node was loaded again";
  MySchedule* schedule = nullptr;
  unsigned long start = 0, end = 0;
  ASSERT_TRUE(group->GetSchedule(0, &schedule));
  // Asks for the first range, index 0, of day 0. False means the day has none, so the dragged
  // 00:00 to 01:00 is gone from the loaded schedule as well as from the store.
  EXPECT_FALSE(schedule->GetDayTime(0, 16, 0, &start, &end)) << "Sunday as in the backup";
  RemoveFolderTree(kBackupRoot);
}

TEST_F(EditorWindowTest, ACommentTheLogCannotKeepIsShownBeforeTheBackupIsMade) {
  RemoveFolderTree(kBackupRoot);
  OpenAndLoad();
  const std::wstring log = std::wstring(kBackupRoot) + L"\\backup.log";
  const std::wstring question =
      L"The backup log cannot keep this comment exactly: line breaks, tabs and other control "
      L"characters become spaces, and characters outside the log's character set are replaced. "
      L"The log will read:\n\n?? night\n\nMake the backup with this comment?";
  // Starts as true, so the check below fails if the callback does not run on the first pass. A
  // missing log and an empty one both count as not logged.
  bool loggedWhileAsked = true;
  m_app.whileShown = [&](const CString&) {
    std::string bytes;
    loggedWhileAsked = ReadFileBytes(log, bytes) && !bytes.empty();
  };
  for (int answer : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(answer == IDOK ? "made after OK" : "not made after Cancel");
    m_app.boxes.clear();
    m_app.Answer({answer});
    ModalDriver driver([](HWND prompt) {
      SetDlgItemTextW(prompt, IDC_ZQ_PROMPT_EDIT, L"\x65E5\x672C\tnight");
      PressButton(prompt, IDOK);
    });
    m_window.Backup();
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ(std::vector<std::wstring>{question}, BoxTexts(m_app));
    EXPECT_FALSE(loggedWhileAsked) << "asked before the backup is made";
    const CString status = m_window.StatusText(MainWindow::kMessagePart);
    std::string bytes;
    if (answer == IDCANCEL) {
      EXPECT_EQ(L"No backup was made.", std::wstring(static_cast<const wchar_t*>(status)));
      EXPECT_FALSE(ReadFileBytes(log, bytes)) << "no log line";
      continue;
    }
    EXPECT_NE(-1, status.Find(L"Backed up into C:\\kvxCfgBackups\\"));
    ASSERT_TRUE(ReadFileBytes(log, bytes));
    // The first line break must be the last two bytes: in a log of 40 bytes, find has to give 38.
    // An earlier line would put a break before that. An empty log fails too, as 0 - 2 wraps to one
    // less than npos.
    EXPECT_EQ(bytes.size() - 2, bytes.find("\r\n")) << "one line: " << bytes;
    EXPECT_NE(std::string::npos, bytes.find("\t?? night\r\n")) << bytes;
  }
  // The callback refers to locals of this test, while m_app belongs to the fixture and outlives
  // the test body.
  m_app.whileShown = nullptr;
  RemoveFolderTree(kBackupRoot);
}

}  // namespace
