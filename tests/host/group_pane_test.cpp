// A group's pane driven as a user drives it: its name and description, its schedules added,
// renamed, of another kind and removed, each change reaching the model and the tree at once;
// and the year's calendar from the keyboard.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/cstring.h"
#include "host/gui/schedule_grid.h"
#include "host/gui/ui_controls.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"
#include "tests/host/window_fixture.h"

namespace {

// Drives the group pane through window messages and compares what the group object, the tree and
// the pane's own list hold afterwards. In the first test one table of steps runs on a single
// group, so a step starts from the state the one before it left, and reordering them changes the
// expected texts. The second test sends keys to the calendar grid and asks it which date is open,
// with the cursor carried over from row to row in the same way. ListTexts reads the list box so
// that it can be compared with the tree's child texts.
std::vector<std::wstring> ListTexts(HWND list) {
  std::vector<std::wstring> texts;
  for (LRESULT i = 0; i < SendMessageW(list, LB_GETCOUNT, 0, 0); ++i) {
    wchar_t text[128] = L"";
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    texts.emplace_back(text);
  }
  return texts;
}

TEST_F(EditorWindowTest, EachChangeInTheGroupsPaneReachesTheModelAndTheTree) {
  OpenAndLoad();
  MyResGroup* group = SelectGroup(L"Week");
  ASSERT_NE(nullptr, group);
  HWND tree = m_window.Tree().Window();
  HWND schedules = Control(GroupPane::kSchedulesId);
  // Looks the item up afresh on every call, so no check depends on an item handle taken before a
  // change.
  auto groupItem = [&] { return m_window.Tree().Find(TreeItem::kGroup, group); };

  struct Step {
    const char* what;
    std::function<void()> act;
    const wchar_t* groupText;                // the group's item afterwards, marked unsaved
    std::vector<std::wstring> scheduleItems;  // its children, as the pane's list shows them too
  } steps[] = {
      {"the name typed", [&] { SetWindowTextW(Control(GroupPane::kNameId), L"Weekdays"); },
       L"Weekdays *", {L"Office (weekly)"}},
      {"a schedule added: weekly, named after its number",
       [&] { SendMessageW(Control(GroupPane::kAddScheduleId), BM_CLICK, 0, 0); },
       L"Weekdays *", {L"Office (weekly)", L"Schedule 1 (weekly)"}},
      {"the new schedule renamed",
       [&] { SetWindowTextW(Control(GroupPane::kScheduleNameId), L"Nights"); },
       L"Weekdays *", {L"Office (weekly)", L"Nights (weekly)"}},
      {"made yearly",
       [&] {
         HWND kind = Control(GroupPane::kKindId);
         // CB_SETCURSEL does not make the combo box notify its parent, so the CBN_SELCHANGE a
         // user's choice would cause is sent by hand below. Without it the pane would not hear of
         // the new kind.
         SendMessageW(kind, CB_SETCURSEL, 2, 0);
         SendMessageW(GetParent(kind), WM_COMMAND, MAKEWPARAM(GroupPane::kKindId, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(kind));
       },
       L"Weekdays *", {L"Office (weekly)", L"Nights (yearly)"}},
      {"the first one removed",
       [&] {
         // LB_SETCURSEL is silent too, hence the LBN_SELCHANGE that follows. The schedule edited
         // so far was the second one, so the pane must learn of the move to index 0 before the
         // remove button is clicked, or "Office" would not be the one to go.
         SendMessageW(schedules, LB_SETCURSEL, 0, 0);
         SendMessageW(GetParent(schedules), WM_COMMAND,
                      MAKEWPARAM(GroupPane::kSchedulesId, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(schedules));
         SendMessageW(Control(GroupPane::kRemoveScheduleId), BM_CLICK, 0, 0);
       },
       L"Weekdays *", {L"Nights (yearly)"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    Pump();
    EXPECT_EQ(step.groupText, TreeItemText(tree, groupItem()));
    EXPECT_EQ(step.scheduleItems, TreeChildTexts(tree, groupItem()));
    EXPECT_EQ(step.scheduleItems, ListTexts(schedules));
    EXPECT_EQ(group, m_window.Groups().Group()) << "the pane stays on the group";
  }
  // The " *" belongs to the tree's text only; the model's name stays without it.
  EXPECT_STREQ(L"Weekdays", group->GetName());
  MySchedule* nights = nullptr;
  ASSERT_TRUE(group->GetSchedule(0, &nights));
  EXPECT_STREQ(L"Nights", nights->GetName());
  // The stored kind is not the combo box index: choosing index 2 above gives m_kind 4.
  EXPECT_EQ(4, nights->m_kind);
  MySchedule* none = nullptr;
  EXPECT_FALSE(group->GetSchedule(1, &none));
  EXPECT_EQ(0, SendMessageW(Control(GroupPane::kGridId), GRIDM_GETDATE, 0, 0))
      << "a yearly schedule shows the calendar";

  SetWindowTextW(Control(GroupPane::kDescriptionId), L"Around the clock");
  CString description;
  group->GetDescription(&description);
  EXPECT_STREQ(L"Around the clock", description);
  EXPECT_EQ(1, m_window.UnsavedCount()) << "one group changed, however often";
}

TEST_F(EditorWindowTest, TheCalendarsKeysMoveFromDateToDateAndEnterOpensOne) {
  OpenAndLoad();
  ASSERT_NE(nullptr, SelectGroup(L"Year"));
  HWND grid = Control(GroupPane::kGridId);
  struct Row {
    const char* what;
    std::vector<WPARAM> keys;
    // The month is in the low word and the day in the high word, so 3 February is MAKELONG(2, 3);
    // 0 means that the calendar shows and no date is open.
    LRESULT open;  // GRIDM_GETDATE afterwards
  } rows[] = {
      {"Right twice and Down: 3 February", {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, MAKELONG(2, 3)},
      {"Backspace: the calendar again", {VK_BACK}, 0},
      {"the cursor stays where it was; Space opens it too", {VK_SPACE}, MAKELONG(2, 3)},
      {"Escape", {VK_ESCAPE}, 0},
      {"no date past the 31st, nor a 30 February", {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT,
       VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT,
       VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT,
       VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RETURN},
       0},
      {"Up: 31 January", {VK_UP, VK_RETURN}, MAKELONG(1, 31)},
  };
  // Days run across and months down. From the 3rd, 28 Rights reach the 31st and the surplus ones
  // must not move the cursor on. Enter there opens nothing, as February has no such day, and Up
  // then lands on 31 January, which proves that the cursor had stopped in column 31.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    for (WPARAM key : row.keys) SendKey(grid, key);
    EXPECT_EQ(row.open, SendMessageW(grid, GRIDM_GETDATE, 0, 0));
  }
}

}  // namespace
