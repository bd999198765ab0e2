// A day's ranges through the clipboard: Ctrl+C in the grid puts them on the Windows clipboard
// as text, Ctrl+V puts text from there over a day, between the rows of a schedule and between
// groups, reaching the model, the unsaved mark and the store on save; text that is no day's
// ranges changes nothing and is said. And the text form itself, read back.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/gui/clipboard_text.h"
#include "host/gui/schedule_grid.h"
#include "host/gui/ui_controls.h"
#include "host/schedule_text.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"
#include "tests/host/grid_test_helpers.h"
#include "tests/host/window_fixture.h"

namespace {

std::wstring Clipboard() {
  CString text;
  return GetClipboardText(nullptr, &text) ? std::wstring(text) : L"(no text)";
}

TEST(DayRangesText, ReadsBackWhatTheGridCopiesAndRefusesAnythingElse) {
  struct Row {
    const wchar_t* text;
    bool read;
    RangeList ranges;
  } rows[] = {
      {L"08:00\u201318:00, 20:00\u201322:00", true, {{480, 1080}, {1200, 1320}}},
      {L"08:00-12:00,13:00-17:00", true, {{480, 720}, {780, 1020}}},
      {L"Monday: 08:30-10:00, 11:00-12:00", true, {{510, 600}, {660, 720}}},
      {L"  00:00\u201324:00\r\n", true, {{0, 1440}}},
      {L"out of service", true, {}},
      {L"Sunday: out of service", true, {}},
      {L"", false, {}},
      {L"8:00-12:00", false, {}},
      {L"08:00-24:05", false, {}},
      {L"12:00-08:00", false, {}},
      {L"08:00-12:00,", false, {}},
      {L"08:00-12:00 13:00-14:00", false, {}},
      {L"08:60-09:00", false, {}},
      {L"some other text", false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(row.text)));
    RangeList ranges = {{1, 2}};
    EXPECT_EQ(row.read, ParseDayRanges(row.text, &ranges));
    EXPECT_EQ(row.read ? row.ranges : (RangeList{{1, 2}}), ranges) << "untouched when refused";
  }
}

TEST_F(EditorWindowTest, ADaysRangesAreCopiedAndPastedBetweenRowsAndBetweenGroupsAndSaved) {
  OpenAndLoad();
  MyResGroup* week = SelectGroup(L"Week");
  MySchedule* office = FirstSchedule(week);
  ASSERT_NE(nullptr, office);
  HWND grid = Control(GroupPane::kGridId);
  SetFocus(grid);
  office->AddTime(1, 16, 780, 1020);  // Monday 08:00-12:00 and 13:00-17:00

  // Monday's row: the cursor starts on Sunday's.
  SendKey(grid, VK_DOWN);
  PressWithControl(grid, 'C');
  EXPECT_EQ(L"08:00\u201312:00, 13:00\u201317:00", Clipboard());

  // Down to Tuesday, stretched to Friday: one paste over the four days.
  SendKey(grid, VK_DOWN);
  for (int day = 0; day < 3; ++day) SendKey(grid, VK_DOWN, true);
  EXPECT_EQ(0, m_window.UnsavedCount());
  PressWithControl(grid, 'V');
  for (int day = 2; day <= 5; ++day)
    EXPECT_EQ((RangeList{{480, 720}, {780, 1020}}), DayRanges(*office, day, 16)) << "day " << day;
  EXPECT_TRUE(DayRanges(*office, 6, 16).empty()) << "Saturday was not selected";
  EXPECT_EQ(1, m_window.UnsavedCount()) << "a paste is an edit like any other";
  EXPECT_NE(-1, WindowText(Control(GroupPane::kRangesId)).Find(L"Friday: 08:00-12:00, 13:00-17:00"));

  // An empty day copied over a full one empties it.
  SendKey(grid, VK_HOME);
  for (int day = 0; day < 6; ++day) SendKey(grid, VK_UP);
  PressWithControl(grid, 'C');
  EXPECT_EQ(L"out of service", Clipboard());
  SendKey(grid, VK_DOWN);
  SendKey(grid, VK_DOWN);
  PressWithControl(grid, 'V');
  EXPECT_TRUE(DayRanges(*office, 2, 16).empty()) << "Tuesday";

  // Into another group: Thursday's ranges over the daily group's day, through WM_PASTE too.
  SendKey(grid, VK_DOWN);
  SendKey(grid, VK_DOWN);
  SendMessageW(grid, WM_COPY, 0, 0);
  MyResGroup* day = SelectGroup(L"Day");
  MySchedule* everyDay = FirstSchedule(day);
  ASSERT_NE(nullptr, everyDay);
  SetFocus(grid);
  SendMessageW(grid, WM_PASTE, 0, 0);
  EXPECT_EQ((RangeList{{480, 720}, {780, 1020}}), DayRanges(*everyDay, 0, 256));
  EXPECT_EQ(2, m_window.UnsavedCount());

  // Text that is no day's ranges: nothing changes, and the pane says so.
  ASSERT_TRUE(PutClipboardText(grid, L"lunch at noon"));
  PressWithControl(grid, 'V');
  EXPECT_EQ((RangeList{{480, 720}, {780, 1020}}), DayRanges(*everyDay, 0, 256));
  EXPECT_EQ(L"The clipboard holds no ranges of a day (such as \"08:00\u201318:00, "
            L"20:00\u201322:00\"): nothing was pasted.",
            std::wstring(WindowText(Control(GroupPane::kHintId))));

  // A yearly date's row takes a paste too, and the calendar copies its cursor's date.
  MyResGroup* year = SelectGroup(L"Year");
  MySchedule* holidays = FirstSchedule(year);
  ASSERT_NE(nullptr, holidays);
  SetFocus(grid);
  PressWithControl(grid, 'C');  // the calendar's cursor starts on 1 January, all day
  EXPECT_EQ(L"00:00\u201324:00", Clipboard());
  ASSERT_EQ(1, SendMessageW(grid, GRIDM_OPENDATE, 3, 15));
  PressWithControl(grid, 'V');
  EXPECT_EQ((RangeList{{0, 1440}}), DayRanges(*holidays, 15, 3));

  m_window.Save();
  EXPECT_EQ(0, m_window.UnsavedCount());
  const std::vector<std::string> weekMaps = StoredDayMaps("Week");
  ASSERT_EQ(7u, weekMaps.size()) << StoredGroups();
  const std::string workday = DayMapText({{480, 720}, {780, 1020}});
  EXPECT_EQ((std::vector<std::string>{DayMapText({}), workday, DayMapText({}), workday, workday,
                                      workday, DayMapText({})}),
            weekMaps);
  EXPECT_EQ((std::vector<std::string>{workday}), StoredDayMaps("Day"));
  const std::vector<std::string> yearMaps = StoredDayMaps("Year");
  ASSERT_EQ(372u, yearMaps.size());
  EXPECT_EQ(DayMapText({{0, 1440}}), yearMaps[2 * 31 + 14]) << "15 March";
}

// The ranges listed beside the grid are copied as the user selects them: a clicked line goes
// over a day of the grid, Ctrl+A takes the whole list.
TEST_F(EditorWindowTest, ALineOfTheRangesBesideTheGridIsCopiedAndPastedOverADay) {
  OpenAndLoad();
  MyResGroup* week = SelectGroup(L"Week");
  MySchedule* office = FirstSchedule(week);
  ASSERT_NE(nullptr, office);
  HWND ranges = Control(GroupPane::kRangesId);
  ASSERT_TRUE(PutClipboardText(ranges, L"before"));

  // Monday's line, the second, clicked.
  const int line = LineHeight(ranges);
  SendMessageW(ranges, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, line + line / 2));
  SendMessageW(ranges, WM_LBUTTONUP, 0, MAKELPARAM(10, line + line / 2));
  EXPECT_EQ(ranges, GetFocus()) << "a click puts the focus on the list";
  PressWithControl(ranges, 'C');
  EXPECT_EQ(L"Monday: 08:00-12:00", Clipboard());

  // Over Sunday in the grid, where the cursor starts: the label is left out.
  HWND grid = Control(GroupPane::kGridId);
  SetFocus(grid);
  PressWithControl(grid, 'V');
  EXPECT_EQ((RangeList{{480, 720}}), DayRanges(*office, 0, 16));
  EXPECT_EQ(1, m_window.UnsavedCount());
  const std::wstring shown = static_cast<const wchar_t*>(WindowText(ranges));
  EXPECT_EQ(0u, shown.find(L"Sunday: 08:00-12:00\r\n")) << "the list shows the change";

  SetFocus(ranges);
  PressWithControl(ranges, 'A');
  PressWithControl(ranges, 'C');
  EXPECT_EQ(shown, Clipboard()) << "Ctrl+A and Ctrl+C copy every line";
}

}  // namespace
