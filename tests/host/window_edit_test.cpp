// The Edit menu's group commands driven through the window: Delete group (asked first, the store,
// the manager's message, the tree), Duplicate group, and Copy day to... on a week and on a
// date's row of a year.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "framework/cstring.h"
#include "host/gui/grid_pointer.h"
#include "host/gui/gui_resource_ids.h"
#include "host/gui/schedule_grid.h"
#include "host/gui/ui_controls.h"
#include "iface/supervisor.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"
#include "tests/host/window_fixture.h"
#include "tests/support/cstring_print.h"
#include "tests/support/modal_driver.h"
#include "tree/globals.h"
#include "tree/my_res_root.h"

namespace {

using Messages = std::vector<std::pair<int, std::wstring>>;
using RangeList = std::vector<std::pair<unsigned long, unsigned long>>;

std::vector<std::string> StoredNames(const std::string& grp) {
  std::vector<std::string> names;
  nlohmann::json doc = nlohmann::json::parse(grp, nullptr, false);
  if (doc.is_discarded()) return names;
  for (const nlohmann::json& group : doc["groups"]) names.push_back(group.value("name", ""));
  return names;
}

// Collects the ranges of schedule 0 by asking GetDayTime for index 0, 1, 2 and so on until it
// returns false. For a year the callers pass the day and the month, as in (31, 12); for a week
// they pass the weekday, counted from 0 for Sunday, and 16. A null group or a missing schedule
// also gives an empty list, so the tests assert the group first; otherwise an expected empty day
// would prove nothing.
RangeList Ranges(MyResGroup* group, int a, int b) {
  RangeList ranges;
  MySchedule* schedule = nullptr;
  unsigned long start = 0, end = 0;
  for (unsigned long i = 0; group && group->GetSchedule(0, &schedule) &&
                            schedule->GetDayTime(a, b, i, &start, &end);
       ++i)
    ranges.emplace_back(start, end);
  return ranges;
}

// FindResGroup takes a pointer to a CString, so the name needs a local variable. The tests rely on
// nullptr for a group that is no longer there.
MyResGroup* GroupNamed(const wchar_t* name) {
  CString wanted(name);
  return ResRoot.FindResGroup(&wanted);
}

class EditCommandsTest : public EditorWindowTest {
 protected:
  // A WM_COMMAND whose high word and lParam are 0 is what a menu choice sends. SendMessageW
  // returns once the command has been handled; Pump then lets posted messages take effect before
  // the test looks at the result.
  void Command(int id) {
    SendMessageW(m_window.m_hWnd, WM_COMMAND, id, 0);
    Pump();
  }
  std::vector<std::wstring> GroupItems() {
    return TreeChildTexts(m_window.Tree().Window(), m_window.Tree().FindFirst(TreeItem::kGroups));
  }
};

TEST_F(EditCommandsTest, DeleteGroupAsksThenDeletesFromTheStoreTellsTheManagerAndLeavesTheTree) {
  struct Row {
    const char* what;
    int answer;
    bool byKey;  // Del in the tree, else the menu command
    bool deleted;
  } rows[] = {
      {"No keeps the group", IDNO, false, false},
      {"Yes through the menu", IDYES, false, true},
      {"Yes through Del in the tree", IDYES, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The row before may have deleted Week, so the node is written afresh each time. The messages
    // read after loading are thrown away, since the checks below expect none or exactly one.
    WriteEditorTestNode(m_node);
    OpenAndLoad();
    ManagerMessages();
    MyResGroup* week = SelectGroup(L"Week");
    ASSERT_NE(nullptr, week);
    const std::string before = StoredGroups();
    m_app.boxes.clear();
    m_app.Answer({row.answer});
    if (row.byKey) {
      // The key is posted, not sent, so it passes through the message loop that Pump runs, as a
      // real key press does. A sent message would go straight to the tree's window procedure and
      // skip whatever the loop does with keys.
      PostMessageW(m_window.Tree().Window(), WM_KEYDOWN, VK_DELETE, 1);
      Pump();
    } else {
      Command(IDM_EDIT_DELETE_GROUP);
    }
    ASSERT_EQ(1u, m_app.boxes.size()) << "asked first";
    EXPECT_NE(-1, m_app.boxes[0].text.Find(L"\"Week\""));
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), m_app.boxes[0].type & MB_TYPEMASK);
    if (!row.deleted) {
      EXPECT_EQ(before, StoredGroups());
      EXPECT_TRUE(ManagerMessages().empty());
      EXPECT_EQ((std::vector<std::wstring>{L"Day", L"Week", L"Year"}), GroupItems());
      // The pointer is compared, not only the name: after No the group is the same object, not one
      // loaded again.
      EXPECT_EQ(week, GroupNamed(L"Week"));
      continue;
    }
    EXPECT_EQ((std::vector<std::string>{"Day", "Year"}), StoredNames(StoredGroups()));
    EXPECT_EQ((Messages{{UpdateConfigMsg::UCT_GROUP_THIRD, L"Week"}}), ManagerMessages());
    EXPECT_EQ((std::vector<std::wstring>{L"Day", L"Year"}), GroupItems());
    EXPECT_EQ(nullptr, GroupNamed(L"Week"));
    EXPECT_EQ(nullptr, m_window.Groups().Group()) << "the pane let go of it";
    EXPECT_NE(-1, m_window.StatusText(MainWindow::kMessagePart).Find(L"Deleted the group \"Week\""));
  }
}

// A group that was never stored has nothing to delete there, so the stored text stays the same and
// the manager hears nothing. The unsaved count still drops from 1 to 0, because the deleted group
// no longer waits to be saved.
TEST_F(EditCommandsTest, ANewGroupNeverSavedIsDeletedFromTheWindowOnly) {
  OpenAndLoad();
  PressWithControl(m_window.Tree().Window(), 'N');
  ASSERT_EQ(1, m_window.UnsavedCount());
  const std::string before = StoredGroups();
  m_app.Answer({IDYES});
  Command(IDM_EDIT_DELETE_GROUP);
  ASSERT_EQ(1u, m_app.boxes.size());
  EXPECT_NE(-1, m_app.boxes[0].text.Find(L"never saved"));
  EXPECT_EQ(before, StoredGroups());
  EXPECT_TRUE(ManagerMessages().empty());
  EXPECT_EQ((std::vector<std::wstring>{L"Day", L"Week", L"Year"}), GroupItems());
  EXPECT_EQ(0, m_window.UnsavedCount());
}

TEST_F(EditCommandsTest, DuplicateGroupAddsAnUnsavedCopyThatSavesAsNew) {
  OpenAndLoad();
  MyResGroup* week = SelectGroup(L"Week");
  ASSERT_NE(nullptr, week);
  Command(IDM_EDIT_DUPLICATE_GROUP);
  MyResGroup* copy = GroupNamed(L"New Resource Group");
  ASSERT_NE(nullptr, copy) << "named with GetUniqueName";
  EXPECT_NE(week, copy);
  EXPECT_EQ(copy, m_window.Groups().Group()) << "the copy is shown";
  // The copy has no original name although Week, its source, is stored. The save below accordingly
  // reports it as UCT_GROUP_NEW and not as a change.
  EXPECT_EQ(CString(), copy->GetOrigName());
  EXPECT_EQ((RangeList{{480, 720}}), Ranges(copy, 1, 16));
  EXPECT_EQ((std::vector<std::wstring>{L"Day", L"Week", L"Year", L"New Resource Group *"}),
            GroupItems());
  EXPECT_EQ(1, m_window.UnsavedCount()) << "only the copy";

  m_window.Save();
  EXPECT_EQ((std::vector<std::string>{"Day", "Week", "Year", "New Resource Group"}),
            StoredNames(StoredGroups()));
  EXPECT_EQ(StoredDayMaps("Week"), StoredDayMaps("New Resource Group"));
  EXPECT_EQ((Messages{{UpdateConfigMsg::UCT_GROUP_NEW, L"New Resource Group"}}), ManagerMessages());
}

TEST_F(EditCommandsTest, CopyDayGivesAWeeksDayToTheWeekdaysAndUndoTakesItBack) {
  OpenAndLoad();
  MyResGroup* week = SelectGroup(L"Week");
  ASSERT_NE(nullptr, week);
  HWND grid = Control(GroupPane::kGridId);
  SendKey(grid, VK_DOWN);  // the cursor from Sunday to Monday
  ASSERT_EQ(1, SendMessageW(grid, GRIDM_GETCURSORROW, 0, 0));
  std::wstring source;
  int listed = 0;
  {
    // The source text and the count are read before the buttons are pressed, because OK closes the
    // dialog and its controls go with it.
    ModalDriver driver([&](HWND dialog) {
      source = static_cast<const wchar_t*>(ControlText(dialog, IDC_COPY_DAY_SOURCE));
      listed = static_cast<int>(SendDlgItemMessageW(dialog, IDC_COPY_DAY_TARGETS, LB_GETCOUNT, 0, 0));
      PressButton(dialog, IDC_COPY_DAY_WEEKDAYS);
      PressButton(dialog, IDOK);
    });
    PressWithControl(grid, 'D');
    EXPECT_TRUE(driver.Ran());
  }
  EXPECT_NE(std::wstring::npos, source.find(L"Monday")) << "the dialog names the day copied";
  EXPECT_EQ(6, listed) << "every other day of the week";
  // Monday, day 1, is the source and days 2 to 5 are the copies, each 480 to 720, that is 08:00 to
  // 12:00. Sunday, 0, and Saturday, 6, must stay empty.
  for (int day = 1; day <= 5; ++day) EXPECT_EQ((RangeList{{480, 720}}), Ranges(week, day, 16)) << day;
  EXPECT_TRUE(Ranges(week, 0, 16).empty());
  EXPECT_TRUE(Ranges(week, 6, 16).empty());
  EXPECT_EQ(1, m_window.UnsavedCount());

  m_window.Save();
  const std::vector<std::string> maps = StoredDayMaps("Week");
  ASSERT_EQ(7u, maps.size());
  for (int day = 0; day < 7; ++day)
    EXPECT_EQ(day >= 1 && day <= 5 ? DayMapText({{480, 720}}) : DayMapText({}), maps[day]) << day;

  // One undo takes back all four copies together and leaves Monday's own range. It works even
  // though the change has already been saved.
  PressWithControl(m_window.Tree().Window(), 'Z');
  EXPECT_EQ((RangeList{{480, 720}}), Ranges(week, 1, 16));
  for (int day = 2; day <= 5; ++day) EXPECT_TRUE(Ranges(week, day, 16).empty()) << day;
}

TEST_F(EditCommandsTest, CopyDayGivesADatesRowToOtherDates) {
  OpenAndLoad();
  MyResGroup* year = SelectGroup(L"Year");
  ASSERT_NE(nullptr, year);
  HWND grid = Control(GroupPane::kGridId);
  EXPECT_EQ(-1, SendMessageW(grid, GRIDM_GETCURSORROW, 0, 0)) << "the calendar shows";
  ClickDate(grid, 12, 24);
  // The grid packs the open date with the month in the low word and the day in the high word. Its
  // cursor row is -1 while the calendar shows and 0 once a date's row is open.
  ASSERT_EQ(MAKELONG(12, 24), SendMessageW(grid, GRIDM_GETDATE, 0, 0));
  EXPECT_EQ(0, SendMessageW(grid, GRIDM_GETCURSORROW, 0, 0));
  int listed = 0;
  {
    ModalDriver driver([&](HWND dialog) {
      HWND list = GetDlgItem(dialog, IDC_COPY_DAY_TARGETS);
      listed = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
      // Each date is found by its exact text, and the index found is what LB_SETSEL selects. A
      // start of -1 makes the search cover the list from its first line.
      for (const wchar_t* date : {L"1 Jan", L"31 Dec"})
        SendMessageW(list, LB_SETSEL, TRUE,
                     SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(date)));
      PressButton(dialog, IDOK);
    });
    Command(IDM_EDIT_COPY_DAY);
    EXPECT_TRUE(driver.Ran());
  }
  EXPECT_EQ(365, listed) << "every other date of the leap year";
  EXPECT_EQ((RangeList{{0, 720}}), Ranges(year, 1, 1)) << "what 1 Jan had went";
  EXPECT_EQ((RangeList{{0, 720}}), Ranges(year, 31, 12));
  EXPECT_EQ(MAKELONG(12, 24), SendMessageW(grid, GRIDM_GETDATE, 0, 0)) << "the row stays open";
  m_window.Save();
  const std::vector<std::string> maps = StoredDayMaps("Year");
  // The store keeps 12 * 31 = 372 maps, with 31 slots for every month whatever its length, at
  // (month - 1) * 31 + (day - 1). So 1 Jan is 0, 31 Dec is 11 * 31 + 30 = 371, and 24 Dec, the
  // source, is 11 * 31 + 23 = 364.
  ASSERT_EQ(372u, maps.size());
  EXPECT_EQ(DayMapText({{0, 720}}), maps[0]);
  EXPECT_EQ(DayMapText({{0, 720}}), maps[11 * 31 + 30]);
  EXPECT_EQ(DayMapText({{0, 720}}), maps[11 * 31 + 23]);
}

TEST_F(EditCommandsTest, CopyDaySaysWhyWhenThereIsNothingToCopyAndCancelChangesNothing) {
  OpenAndLoad();
  struct Row {
    const char* what;
    const wchar_t* group;
    const wchar_t* status;
  } rows[] = {
      {"a daily schedule", L"Day", L"a daily schedule has one day"},
      {"the calendar of a year", L"Year", L"open a date first"},
  };
  // No driver is set up for these rows, because the command is expected to answer in the status
  // bar and open no dialog. Year is refused because it has just been selected and shows its
  // calendar, with no date open.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_NE(nullptr, SelectGroup(row.group));
    Command(IDM_EDIT_COPY_DAY);
    EXPECT_NE(-1, m_window.StatusText(MainWindow::kMessagePart).Find(row.status))
        << testing::PrintToString(static_cast<const wchar_t*>(m_window.StatusText(MainWindow::kMessagePart)));
  }
  ASSERT_NE(nullptr, SelectGroup(L"Week"));
  ModalDriver driver([](HWND dialog) { PressButton(dialog, IDCANCEL); });
  Command(IDM_EDIT_COPY_DAY);
  EXPECT_TRUE(driver.Ran());
  EXPECT_EQ(0, m_window.UnsavedCount());
}

}  // namespace
