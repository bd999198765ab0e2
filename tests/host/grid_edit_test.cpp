// The schedule grid driven as a user drives it: drags with either button, Ctrl held, the keys,
// the year's calendar and a date's row; then Save (Ctrl+S), and what reached the node's store
// and the subsystem manager.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/gui/grid_pointer.h"
#include "host/gui/schedule_geometry.h"
#include "host/gui/schedule_grid.h"
#include "host/gui/ui_controls.h"
#include "iface/supervisor.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"
#include "tests/host/grid_test_helpers.h"
#include "tests/host/window_fixture.h"

namespace {

// Sends mouse drags and keys to the grid in a loaded editor window and compares the selected
// schedule's ranges, in minutes, with what each action should leave. Each test selects a group
// first, because the grid then shows that group and the schedule to check is taken from it. The
// weekly and yearly editing tests go on to save and compare the stored day maps digit for digit.
// The numbers passed to DayRanges depend on the view: weekday and 16 for a week, 0 and 256 for a
// day, day and month for a year.
TEST_F(EditorWindowTest, DragsInTheWeekReachTheStoreAndTheManagerOnSave) {
  OpenAndLoad();
  MyResGroup* week = SelectGroup(L"Week");
  ASSERT_NE(nullptr, week);
  HWND grid = Control(GroupPane::kGridId);
  ASSERT_NE(nullptr, grid);
  MySchedule* schedule = FirstSchedule(week);
  ASSERT_NE(nullptr, schedule);

  // Each drag from one line between cells to another, in minutes: exactly that is stored.
  struct Drag {
    const char* what;
    // Rows count weekdays from 0 for Sunday, the same index that DayRanges and the stored maps
    // use.
    int fromRow;
    // May be greater than `to`, which makes the drag run leftwards.
    unsigned long from;
    int toRow;
    unsigned long to;
    DragWith with;
  } drags[] = {
      {"left: Tuesday 09:00-11:00 in service", 2, 540, 2, 660, DragWith::kLeftButton},
      {"leftwards: the same as rightwards", 3, 840, 3, 780, DragWith::kLeftButton},
      {"right: Monday 10:00-11:00 out", 1, 600, 1, 660, DragWith::kRightButton},
      {"Ctrl: Monday 08:00-08:30 out", 1, 480, 1, 510, DragWith::kLeftAndControl},
      {"down over Thursday to Saturday, past the view's edge: 19:00-20:00", 4, 1140, 6, 1200,
       DragWith::kLeftButton},
  };
  // The drags build on one another in the same schedule, so the checks below see their combined
  // result.
  for (const Drag& drag : drags) {
    SCOPED_TRACE(drag.what);
    EXPECT_TRUE(DragRange(grid, drag.fromRow, drag.from, drag.toRow, drag.to, drag.with));
  }
  Pump();
  // Monday began as 480-720; the right-button drag cut out 600-660 and the Ctrl drag 480-510,
  // which leaves these two ranges.
  EXPECT_EQ((RangeList{{510, 600}, {660, 720}}), DayRanges(*schedule, 1, 16));
  EXPECT_EQ((RangeList{{540, 660}}), DayRanges(*schedule, 2, 16));
  // Dragged from 840 back to 780, yet stored with the earlier end first.
  EXPECT_EQ((RangeList{{780, 840}}), DayRanges(*schedule, 3, 16));
  // A drag over several rows marks the same hours on each of them, not one stretch of time from
  // Thursday 19:00 to Saturday 20:00.
  for (int day = 4; day <= 6; ++day)
    EXPECT_EQ((RangeList{{1140, 1200}}), DayRanges(*schedule, day, 16)) << "day " << day;
  EXPECT_TRUE(DayRanges(*schedule, 0, 16).empty());
  // Five drags in one group count as a single unsaved change.
  EXPECT_EQ(1, m_window.UnsavedCount());
  EXPECT_NE(-1, WindowText(Control(GroupPane::kRangesId)).Find(L"Monday: 08:30-10:00, 11:00-12:00"))
      << "the ranges are listed beside the grid";

  // The shortcut is pressed in the tree, not in the grid that was edited, so saving must not
  // depend on where the edit took place.
  PressWithControl(m_window.Tree().Window(), 'S');
  const std::vector<std::string> maps = StoredDayMaps("Week");
  const std::vector<std::string> expected = {
      DayMapText({}),
      DayMapText({{510, 600}, {660, 720}}),
      DayMapText({{540, 660}}),
      DayMapText({{780, 840}}),
      DayMapText({{1140, 1200}}),
      DayMapText({{1140, 1200}}),
      DayMapText({{1140, 1200}}),
  };
  EXPECT_EQ(expected, maps) << StoredGroups();
  // The whole list is compared, so a second message, or one for a group that was not edited, fails
  // as well.
  EXPECT_EQ((std::vector<std::pair<int, std::wstring>>{
                {UpdateConfigMsg::UCT_GROUP_CHANGED, L"Week"}}),
            ManagerMessages());
  EXPECT_EQ(0, m_window.UnsavedCount());
  EXPECT_NE(-1, m_window.StatusText(MainWindow::kMessagePart)
                    .Find(L"Saved \"Week\" at "));
  EXPECT_NE(-1, m_window.StatusText(MainWindow::kMessagePart)
                    .Find(L"the subsystem manager was told"));
}

TEST_F(EditorWindowTest, TheKeysMoveTheCursorStretchASelectionAndPutItInOrOut) {
  OpenAndLoad();
  MyResGroup* day = SelectGroup(L"Day");
  ASSERT_NE(nullptr, day);
  HWND grid = Control(GroupPane::kGridId);
  MySchedule* schedule = FirstSchedule(day);
  ASSERT_NE(nullptr, schedule);
  ASSERT_EQ((RangeList{{480, 1020}}), DayRanges(*schedule, 0, 256));

  struct Keys {
    const char* what;
    std::vector<std::pair<WPARAM, bool>> keys;  // key, Shift held
    // All the ranges of the day once the step is done, including those left by earlier steps.
    RangeList after;
  } steps[] = {
      // The cursor starts on 00:00; End goes to 23:55, Shift+Left twice stretches to 23:45.
      {"End, Shift+Left twice, Enter: 23:45-24:00 in",
       {{VK_END, false}, {VK_LEFT, true}, {VK_LEFT, true}, {VK_RETURN, false}},
       {{480, 1020}, {1425, 1440}}},
      // Without Ctrl, Right steps five minutes.
      {"Home, Right three times, Space: 00:15-00:20 in",
       {{VK_HOME, false}, {VK_RIGHT, false}, {VK_RIGHT, false}, {VK_RIGHT, false}, {VK_SPACE, false}},
       {{15, 20}, {480, 1020}, {1425, 1440}}},
      {"Shift+End, Delete: 00:15 to the end out",
       {{VK_END, true}, {VK_DELETE, false}},
       {}},
      {"Escape drops a selection: Insert then takes the cursor's cell alone",
       {{VK_HOME, false}, {VK_RIGHT, true}, {VK_ESCAPE, false}, {VK_INSERT, false}},
       {{5, 10}}},
  };
  // The steps share one grid, and the cursor stays where the last step left it. The third relies
  // on this: it stretches from 00:15, where the second one stopped, and so its Delete clears the
  // whole day.
  for (const Keys& step : steps) {
    SCOPED_TRACE(step.what);
    for (const auto& key : step.keys) SendKey(grid, key.first, key.second);
    EXPECT_EQ(step.after, DayRanges(*schedule, 0, 256));
  }
}

TEST_F(EditorWindowTest, TheWeeksCursorStopsAtSaturdayAndSunday) {
  OpenAndLoad();
  MyResGroup* week = SelectGroup(L"Week");
  ASSERT_NE(nullptr, week);
  HWND grid = Control(GroupPane::kGridId);
  MySchedule* schedule = FirstSchedule(week);
  ASSERT_NE(nullptr, schedule);
  // All seven days are recorded so that the loop below also notices an edit that lands on a wrong
  // day.
  std::vector<RangeList> before;
  for (int day = 0; day < 7; ++day) before.push_back(DayRanges(*schedule, day, 16));
  ASSERT_EQ(RangeList{}, before[6]) << "Saturday starts empty";
  ASSERT_EQ(RangeList{}, before[0]) << "and so does Sunday";

  struct Row {
    const char* what;
    WPARAM arrow;
    int day;  // the day whose first cell Enter puts in service
  } rows[] = {
      {"Down past Saturday stays on Saturday", VK_DOWN, 6},
      {"Up past Sunday stays on Sunday", VK_UP, 0},
  };
  std::vector<RangeList> expected = before;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Home puts the cursor on the row's first cell, so that Enter fills exactly 00:00-00:05.
    SendKey(grid, VK_HOME);
    // Nine presses are more than the six steps between Sunday and Saturday. A cursor that wrapped
    // round would end on Tuesday going down from Sunday, or on Thursday going up from Saturday,
    // and the check of each day would show it.
    for (int i = 0; i < 9; ++i) SendKey(grid, row.arrow);
    SendKey(grid, VK_RETURN);
    // The change is kept for the next row, whose check must still find Saturday's cell in service.
    expected[row.day] = RangeList{{0, 5}};
    for (int day = 0; day < 7; ++day) {
      SCOPED_TRACE(testing::Message() << "day " << day);
      EXPECT_EQ(expected[day], DayRanges(*schedule, day, 16));
    }
  }
}

TEST_F(EditorWindowTest, TheYearOpensADateWhoseRowIsEditedAndSaved) {
  OpenAndLoad();
  MyResGroup* year = SelectGroup(L"Year");
  ASSERT_NE(nullptr, year);
  HWND grid = Control(GroupPane::kGridId);
  MySchedule* schedule = FirstSchedule(year);
  ASSERT_NE(nullptr, schedule);
  // The message answers 0 while the calendar is shown, and the month in the low word with the day
  // in the high word while a date's row is open.
  EXPECT_EQ(0, SendMessageW(grid, GRIDM_GETDATE, 0, 0)) << "the calendar shows first";
  EXPECT_FALSE(IsWindowVisible(Control(GroupPane::kWholeYearId)));

  ClickDate(grid, 2, 30);
  EXPECT_EQ(0, SendMessageW(grid, GRIDM_GETDATE, 0, 0)) << "30 February opens nothing";
  ClickDate(grid, 2, 29);
  EXPECT_EQ(MAKELONG(2, 29), SendMessageW(grid, GRIDM_GETDATE, 0, 0));
  EXPECT_TRUE(IsWindowVisible(Control(GroupPane::kWholeYearId)));
  // An open date has a single row, so the drag stays on row 0.
  EXPECT_TRUE(DragRange(grid, 0, 6 * 60, 0, 7 * 60));
  EXPECT_EQ((RangeList{{360, 420}}), DayRanges(*schedule, 29, 2));
  EXPECT_NE(-1, WindowText(Control(GroupPane::kRangesId)).Find(L"29 Feb: 06:00-07:00"));

  SendMessageW(Control(GroupPane::kWholeYearId), BM_CLICK, 0, 0);
  EXPECT_EQ(0, SendMessageW(grid, GRIDM_GETDATE, 0, 0)) << "Whole year goes back";
  // This date is opened and left without an edit; its stored map is compared below to show that
  // looking at a date changes nothing.
  ClickDate(grid, 12, 24);
  SendKey(grid, VK_ESCAPE);
  EXPECT_EQ(0, SendMessageW(grid, GRIDM_GETDATE, 0, 0)) << "so does Escape";

  m_window.Save();
  const std::vector<std::string> maps = StoredDayMaps("Year");
  ASSERT_EQ(372u, maps.size()) << StoredGroups();
  const std::vector<std::pair<int, std::string>> expected = {
      {0, DayMapText({{0, 1440}})},            // 1 January, as it was
      {1 * 31 + 28, DayMapText({{360, 420}})},  // 29 February, the drag
      {11 * 31 + 23, DayMapText({{0, 720}})},   // 24 December, as it was
  };
  // Every index is checked, those of dates that do not exist included, so that an edit stored
  // under a wrong index is found at both places: 29 February belongs at 31 + 28 = 59.
  for (int index = 0; index < 372; ++index) {
    std::string want = DayMapText({});
    for (const auto& entry : expected)
      if (entry.first == index) want = entry.second;
    EXPECT_EQ(want, maps[index]) << "day map " << index;
  }
}

}  // namespace
