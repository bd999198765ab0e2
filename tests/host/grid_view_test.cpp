// The schedule grid's view driven as a user drives it: a drag shows its range in words beside
// the pointer and stores exactly that; Ctrl++ / Ctrl+-, Ctrl+wheel and the scroll bar zoom and
// scroll the day; the cursor is an outline around its cell; a drag's step repaints only what it
// changed. Checked by the model, the grid's pixels and its update region.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/gui/grid_pointer.h"
#include "host/gui/schedule_geometry.h"
#include "host/gui/schedule_grid.h"
#include "host/gui/screenshot_png.h"
#include "host/gui/ui_controls.h"
#include "host/schedule_text.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"
#include "tests/host/png_file.h"
#include "tests/host/grid_test_helpers.h"
#include "tests/host/window_fixture.h"
#include "tests/support/update_region.h"

namespace {

// The buffer starts empty and its size travels as the WPARAM, so a grid without a drag reads back
// as an empty string. The message carries a bare pointer, which is valid only for a grid in this
// process.
std::wstring DragText(HWND grid) {
  wchar_t text[128] = L"";
  SendMessageW(grid, GRIDM_GETDRAGTEXT, 128, reinterpret_cast<LPARAM>(text));
  return text;
}

// Pixels of cells in view whose colour is not their day's state in `schedule`.
int WrongCellPixels(const Picture& picture, const grid::DayRows& layout, MySchedule& schedule,
                    int b) {
  // Room for a week's seven rows; the loop below fills the first `layout.rows` of them, so a
  // layout may not have more than seven.
  bool inService[7][grid::kSlotsPerDay];
  for (int row = 0; row < layout.rows; ++row)
    InServiceSlots(schedule, b == 16 ? row : 0, b, inService[row]);
  // Counts instead of stopping at the first mismatch, so a failing test shows how much of the
  // picture is wrong.
  int wrong = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      int row = 0, slot = 0;
      // Pixels outside the cells, such as those in the gaps between rows, have no state to compare
      // and are skipped.
      if (!grid::SlotAt(layout, x, y, &row, &slot)) continue;
      // The wanted colour comes from the model and not from the grid, so a repaint that lags
      // behind the schedule shows up as wrong pixels.
      const uint32_t want = ColourPixel(inService[row][slot] ? grid::kInService : grid::kOutOfService);
      // Hour lines are drawn over cells out of service.
      if (picture.At(x, y) != want && picture.At(x, y) != ColourPixel(grid::kHourLine)) ++wrong;
    }
  }
  return wrong;
}

// Each drag is stopped with the button still down, because the words are gone once it is released.
// Only then is it ended and the schedule compared with what the words said. The drags work on one
// schedule in turn, and the save at the end has to hold the sum of them.
TEST_F(EditorWindowTest, ADragShowsItsRangeInWordsBesideThePointerAndStoresExactlyThat) {
  OpenAndLoad();
  MyResGroup* week = SelectGroup(L"Week");
  MySchedule* schedule = FirstSchedule(week);
  ASSERT_NE(nullptr, schedule);
  HWND grid = Control(GroupPane::kGridId);
  EXPECT_EQ(L"", DragText(grid)) << "no words without a drag";

  // Rows count days from Sunday as 0, and `from` and `to` are minutes of the day, so 600 is 10:00.
  // The right button takes time out of service where the left puts it in.
  struct Drag {
    const char* what;
    int fromRow;
    unsigned long from;
    int toRow;
    unsigned long to;
    DragWith with;
    const wchar_t* words;
    int day;  // whose ranges the drag leaves as `after`
    // The day's whole list after the release, not just the dragged part. Monday is dragged from
    // 600 to 840 but ends as 480 to 840, because the drag joins the service that already began at
    // 08:00.
    RangeList after;
  } drags[] = {
      {"from the line of 10:00 to that of 14:00", 1, 600, 1, 840, DragWith::kLeftButton,
       L"Mon 10:00\u201314:00 in service", 1, {{480, 840}}},
      {"up from Thursday to Tuesday, leftwards, with the right button", 4, 19 * 60, 2, 17 * 60 + 30,
       DragWith::kRightButton, L"Tue\u2013Thu 17:30\u201319:00 out of service", 3, {}},
      {"a click takes the cell", 0, 300, 0, 300, DragWith::kLeftButton,
       L"Sun 05:00\u201305:05 in service", 0, {{300, 305}}},
      {"past the view's edge, which scrolls", 3, 7 * 60, 3, 23 * 60 + 55, DragWith::kLeftButton,
       L"Wed 07:00\u201323:55 in service", 3, {{420, 1435}}},
  };
  // The order matters: the second drag leaves Wednesday empty and the fourth fills it from 420 to
  // 1435. The other way round, the right button would cut 17:30 to 19:00 out of that range.
  for (const Drag& drag : drags) {
    SCOPED_TRACE(drag.what);
    // Rows and times may run backwards: from Thursday 19:00 to Tuesday 17:30 is announced as
    // Tuesday to Thursday, 17:30 to 19:00. Wednesday is the day checked afterwards, a row between
    // the two ends.
    ASSERT_TRUE(DragRange(grid, drag.fromRow, drag.from, drag.toRow, drag.to, drag.with,
                          DragUntil::kHeld));
    EXPECT_EQ(drag.words, DragText(grid));
    // Picks out the first drag by its start, so the place of the words is measured in one picture.
    if (drag.from == 600) {
      // The words show beside the pointer, above its row, framed like the marks.
      const Picture picture = GridScreenshot(grid, L"drag-label.png");
      const grid::DayRows layout = GridLayout(grid);
      // Slots are five minutes long, so 840 / 5 = 168 is the line of 14:00, where the pointer is
      // held.
      const int pointerX = grid::BoundaryX(layout, 840 / 5);
      const grid::Box row = grid::SlotBox(layout, 1, 0);
      // The words' frame: the colour of the marks, outside the gaps below the rows.
      const uint32_t edge = ColourPixel(grid::kAddMark);
      // The marks in the gaps below the rows have the same colour as the words' frame, so these
      // bands are left out of the search. Only the top and bottom of the mark's box count here;
      // its slots just have to be valid.
      auto inGap = [&](int y) {
        for (int r = 0; r < layout.rows; ++r) {
          const grid::Box gap = grid::MarkBox(layout, r, 0, grid::kSlotsPerDay - 1);
          if (y >= gap.top && y < gap.bottom) return true;
        }
        return false;
      };
      // The box starts inside out and grows with each matching pixel. If none matches, `right` is
      // still -1, which the assertion after the loops catches before the other distances are
      // judged.
      int left = picture.width, right = -1, top = picture.height, bottom = -1;
      for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
          if (picture.At(x, y) == edge && !inGap(y)) {
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
          }
      ASSERT_GE(right, 0) << "no frame of words in the grid";
      EXPECT_GT(right - left, 100) << "wide enough for its words";
      // The whole frame has to lie on one side of the pointer. Either side will do, since the
      // words may change sides near the edge of the view.
      EXPECT_TRUE(left > pointerX || right < pointerX) << "beside the pointer, not under it";
      // Measures from the frame's nearer edge: its left one when the words are right of the
      // pointer, otherwise its right one.
      EXPECT_LT(std::abs((left > pointerX ? left : right) - pointerX), 30) << "and near it";
      EXPECT_LE(bottom, row.top) << "above the row dragged over";
      EXPECT_GE(top, row.top - 30);
    }
    // The release has to name the same end and button as the drag it finishes, or it would end at
    // another range than the one just read.
    EndDrag(grid, drag.toRow, drag.to, drag.with);
    EXPECT_EQ(L"", DragText(grid)) << "the words go with the release";
    EXPECT_EQ(drag.after, DayRanges(*schedule, drag.day, 16)) << "what the words said is stored";
  }
  // The pane's text list follows the drags as well: Monday's 480 to 840 reads 08:00-14:00. Find
  // gives -1 when the text is absent.
  EXPECT_NE(-1, WindowText(Control(GroupPane::kRangesId)).Find(L"Monday: 08:00-14:00"));

  // Up to here the checks read the schedule in memory; after the save the same ranges have to be
  // in the node's stored day maps, which are indexed by day from Sunday.
  m_window.Save();
  const std::vector<std::string> maps = StoredDayMaps("Week");
  ASSERT_EQ(7u, maps.size()) << StoredGroups();
  EXPECT_EQ(DayMapText({{300, 305}}), maps[0]);
  EXPECT_EQ(DayMapText({{480, 840}}), maps[1]);
  EXPECT_EQ(DayMapText({{420, 1435}}), maps[3]);
}

// One move past the edge is sent and then nothing more, so the further scrolling has to come from
// the grid itself while the test lets it handle its messages.
TEST_F(EditorWindowTest, APointerHeldPastTheViewsEdgeScrollsTheDayOnToItsEnd) {
  OpenAndLoad();
  MyResGroup* day = SelectGroup(L"Day");
  MySchedule* schedule = FirstSchedule(day);
  ASSERT_NE(nullptr, schedule);
  HWND grid = Control(GroupPane::kGridId);
  PressWithControl(grid, VK_OEM_PLUS);
  PressWithControl(grid, VK_OEM_PLUS);
  // Computed after the zoom, because the cell width decides how many slots fit and so how far the
  // day can scroll.
  const int last = grid::MaxFirstSlot(GridLayout(grid).viewRight + 6, GridLayout(grid).cellWidth);
  // Without this the wait below could end at once, with nothing having scrolled.
  ASSERT_GT(last, GridLayout(grid).firstSlot) << "zoomed in, the day does not fit";
  ASSERT_TRUE(DragRange(grid, 0, 18 * 60, 0, 18 * 60 + 5, DragWith::kLeftButton,
                        DragUntil::kHeld));
  // Read again once the drag is held, since bringing 18:00 into view may have scrolled the day.
  const grid::DayRows layout = GridLayout(grid);
  const grid::Box row = grid::SlotBox(layout, 0, 0);
  // Thirty pixels right of the view, at half the row's height, so the pointer leaves the view
  // sideways but stays level with its row.
  const LPARAM beyond = MAKELPARAM(layout.viewRight + 30, (row.top + row.bottom) / 2);
  SendMessageW(grid, WM_MOUSEMOVE, MK_LBUTTON, beyond);
  // Held still there, the day scrolls on by itself until its end shows.
  const DWORD until = GetTickCount() + 10000;
  // Sleeping alone would not move the day: the grid works on this thread, so it gets its messages
  // only while Pump runs. The deadline keeps a grid that stands still from hanging the test, and
  // the comparison after the loop then fails.
  while (GridLayout(grid).firstSlot < last && GetTickCount() < until) {
    Sleep(20);
    Pump();
  }
  EXPECT_EQ(last, GridLayout(grid).firstSlot);
  EXPECT_EQ(L"Daily 18:00\u201324:00 in service", DragText(grid));
  // Released at the same point past the edge, so the range keeps the end that the words showed.
  SendMessageW(grid, WM_LBUTTONUP, 0, beyond);
  // The day's own 08:00 to 17:00 stays separate from the new 18:00 to 24:00, because the hour
  // between them is untouched.
  EXPECT_EQ((RangeList{{480, 1020}, {1080, 1440}}), DayRanges(*schedule, 0, 256));
}

// First the zoom steps, each judged against the width before it, then the scroll steps at the
// default width. In both parts the scroll bar's figures have to agree with the layout after each
// step.
TEST_F(EditorWindowTest, ZoomKeysTheWheelAndTheScrollBarShowTheDayFromWholeToAFewHours) {
  OpenAndLoad();
  MyResGroup* day = SelectGroup(L"Day");
  MySchedule* schedule = FirstSchedule(day);
  ASSERT_NE(nullptr, schedule);
  HWND grid = Control(GroupPane::kGridId);
  // On a screen of 1024 x 768 the day does not fit in cells of four pixels. The keys and the
  // wheel reach the grid without the focus; without it no cursor outline covers cells.
  MoveWindow(m_window.m_hWnd, 0, 0, 1024, 768, TRUE);
  Pump();
  SetFocus(m_window.Tree().Window());
  // Shown afresh at this size, the day starts where its first range begins.
  ASSERT_NE(nullptr, SelectGroup(L"Week"));
  // Has to be the same group object as before, because `schedule` was taken from it and is
  // compared with the pixels below.
  ASSERT_EQ(day, SelectGroup(L"Day"));

  grid::DayRows layout = GridLayout(grid);
  EXPECT_EQ(grid::kMinCellWidth, layout.cellWidth) << "at 1024 x 768";
  EXPECT_EQ(7 * grid::kSlotsPerHour, layout.firstSlot)
      << "an hour before the day's 08:00 in service";
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(grid, SB_HORZ, &info));
  // The range's end is inclusive, so 288 slots give 287. Windows lets the thumb go to nMax - nPage
  // + 1: with 200 slots in view that would be 287 - 200 + 1 = 88.
  EXPECT_EQ(grid::kSlotsPerDay - 1, info.nMax);
  EXPECT_EQ(layout.firstSlot, info.nPos);
  EXPECT_LT(info.nPage, static_cast<UINT>(grid::kSlotsPerDay)) << "the rest of the day scrolls";

  struct Step {
    const char* what;
    std::function<void()> act;
    int cellWidth;  // 0: wider than before; -1: narrower
  };
  int previous = layout.cellWidth;
  // The steps build on each other: six zooms in reach and then try to pass the widest cell, one
  // goes back, and the last returns to the width in `layout`, which is not read again in between.
  const std::vector<Step> steps = {
      {"Ctrl++", [&] { PressWithControl(grid, VK_OEM_PLUS); }, 0},
      {"Ctrl+ the keypad's +", [&] { PressWithControl(grid, VK_ADD); }, 0},
      {"Ctrl+wheel away", [&] { TurnWheel(grid, 1, 300, 30, true); }, 0},
      {"Ctrl+wheel, three more notches", [&] { TurnWheel(grid, 3, 300, 30, true); }, grid::kMaxCellWidth},
      {"Ctrl+wheel past the last step", [&] { TurnWheel(grid, 1, 300, 30, true); }, grid::kMaxCellWidth},
      {"Ctrl+-", [&] { PressWithControl(grid, VK_OEM_MINUS); }, -1},
      {"Ctrl+0: the default again", [&] { PressWithControl(grid, '0'); }, layout.cellWidth},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Taken before the step so that the time under the pointer can be compared across the zoom.
    const grid::DayRows before = GridLayout(grid);
    step.act();
    const grid::DayRows after = GridLayout(grid);
    if (step.cellWidth == 0) {
      EXPECT_GT(after.cellWidth, previous);
    } else if (step.cellWidth == -1) {
      EXPECT_LT(after.cellWidth, previous);
    } else {
      EXPECT_EQ(step.cellWidth, after.cellWidth);
    }
    // The wheel keeps the time under the pointer where it is.
    if (std::string(step.what).find("wheel") != std::string::npos) {
      // The step's description selects this check, so a wheel step has to have "wheel" in its
      // text. The pointer is at x = 300; one slot of leeway allows for the view starting on a
      // whole slot.
      EXPECT_NEAR(grid::NearestBoundary(before, 300), grid::NearestBoundary(after, 300), 1);
    }
    ASSERT_TRUE(GetScrollInfo(grid, SB_HORZ, &info));
    EXPECT_EQ(static_cast<UINT>(grid::SlotsInView(after.viewRight + 6, after.cellWidth)),
              info.nPage);
    EXPECT_EQ(after.firstSlot, info.nPos);
    previous = after.cellWidth;
    if (after.cellWidth == grid::kMaxCellWidth) {
      // Whole hours, rounded down: a view of three and a half hours counts as 3.
      const int hours = (after.viewRight - after.viewLeft) / (after.cellWidth * grid::kSlotsPerHour);
      EXPECT_LE(hours, 3) << "a few hours across";
      const Picture picture = GridScreenshot(grid, L"zoomed-grid.png");
      EXPECT_EQ(0, WrongCellPixels(picture, after, *schedule, 256));
    }
  }

  // The scroll bar, the wheel and the cursor's keys move the day by whole cells.
  const int start = GridLayout(grid).firstSlot;
  // Ctrl+0 has just restored the default width, and the scrolls below leave it alone, so this
  // limit and the table's expectations can be computed up front.
  const int last = grid::MaxFirstSlot(GridLayout(grid).viewRight + 6, GridLayout(grid).cellWidth);
  // The first two positions add up from `start`; the thumb's is absolute. 16:00 is slot 192, but
  // the day stops at `last`, so with a limit of 88 the thumb would land on 88.
  struct Scroll {
    const char* what;
    std::function<void()> act;
    int firstSlot;
  } scrolls[] = {
      {"the scroll bar's right arrow: a cell on",
       [&] { SendMessageW(grid, WM_HSCROLL, SB_LINERIGHT, 0); }, start + 1},
      {"the wheel towards the user: an hour on", [&] { TurnWheel(grid, -1, 300, 30, false); },
       start + 1 + grid::kSlotsPerHour},
      {"the thumb to 16:00, as far as the day goes", [&] {
         // A thumb message carries its position in the high word of the WPARAM, here a slot
         // number.
         SendMessageW(grid, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 16 * grid::kSlotsPerHour), 0);
       }, std::min(last, 16 * grid::kSlotsPerHour)},
      {"the scroll bar's page left", [&] { SendMessageW(grid, WM_HSCROLL, SB_PAGELEFT, 0); },
       std::max(0, std::min(last, 16 * grid::kSlotsPerHour) -
                       grid::SlotsInView(GridLayout(grid).viewRight + 6, GridLayout(grid).cellWidth))},
      {"End: the cursor to 23:55, and the day with it", [&] { SendKey(grid, VK_END); }, last},
      {"Home: the cursor to midnight, and the day with it", [&] { SendKey(grid, VK_HOME); }, 0},
  };
  for (const Scroll& scroll : scrolls) {
    SCOPED_TRACE(scroll.what);
    scroll.act();
    EXPECT_EQ(scroll.firstSlot, GridLayout(grid).firstSlot);
    ASSERT_TRUE(GetScrollInfo(grid, SB_HORZ, &info));
    EXPECT_EQ(scroll.firstSlot, info.nPos) << "the scroll bar's thumb follows";
  }
  const Picture picture = GridScreenshot(grid, L"scrolled-grid.png");
  EXPECT_EQ(0, WrongCellPixels(picture, GridLayout(grid), *schedule, 256));
}

// 08:00 is a telling cell: it is in service while 07:55 on its left is not, so the outline, the
// cell inside it and the neighbour beyond it should show three different colours.
TEST_F(EditorWindowTest, TheKeyboardCursorIsAnOutlineAroundItsCellThatLeavesTheCellItsColour) {
  OpenAndLoad();
  MyResGroup* day = SelectGroup(L"Day");
  ASSERT_NE(nullptr, FirstSchedule(day));
  HWND grid = Control(GroupPane::kGridId);
  // The outline is drawn only while the grid has the focus, and the keys below start from midnight
  // because of Home.
  SetFocus(grid);
  SendKey(grid, VK_HOME);
  for (int hour = 0; hour < 8; ++hour) PressWithControl(grid, VK_RIGHT);  // 08:00, in service
  const grid::DayRows layout = GridLayout(grid);
  const Picture picture = GridScreenshot(grid, L"cursor-outline.png");

  const int slot = 8 * grid::kSlotsPerHour;
  const grid::Box cell = grid::SlotBox(layout, 0, slot);
  const grid::Box outline = grid::CursorBox(layout, 0, slot);
  // `frame` counts the ring between the outline's box and the cell's box, to put the number of
  // wrong pixels in proportion.
  int frame = 0, wrongFrame = 0, wrongInside = 0;
  for (int y = outline.top; y < outline.bottom; ++y) {
    for (int x = outline.left; x < outline.right; ++x) {
      // Boxes leave out their right and bottom edges, so a pixel on `cell.right` already belongs
      // to the ring.
      const bool inside = x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom;
      if (inside) {
        wrongInside += picture.At(x, y) != ColourPixel(grid::kInService);
      } else {
        ++frame;
        wrongFrame += picture.At(x, y) != ColourPixel(grid::kCursorMark);
      }
    }
  }
  EXPECT_EQ(0, wrongFrame) << "of the outline's " << frame << " pixels";
  EXPECT_EQ(0, wrongInside) << "the cell inside keeps its colour";
  // Makes sure there is a ring of full width on both sides; an outline box no larger than the cell
  // would have no pixels to be wrong.
  EXPECT_GE(outline.right - outline.left, cell.right - cell.left + 2 * grid::kCursorWidth);
  EXPECT_EQ(ColourPixel(grid::kOutOfService), picture.At(outline.left - 1, cell.top + 5))
      << "07:55 beside it, out of service, shows past the outline";

  SetFocus(m_window.Tree().Window());
  // The cursor has not moved, so the old outline's position can be used again: its left edge was
  // the cursor's colour and now has to show 07:55.
  const Picture unfocused = GridScreenshot(grid, L"cursor-unfocused.png");
  EXPECT_EQ(ColourPixel(grid::kOutOfService), unfocused.At(outline.left, cell.top + 5))
      << "without the focus, no outline";
}

// The whole rectangle has to lie in the box; shared edges count as inside.
bool Inside(const RECT& rect, const grid::Box& box) {
  return rect.left >= box.left && rect.right <= box.right && rect.top >= box.top &&
         rect.bottom <= box.bottom;
}

// What a step repaints is read from the grid's update region, so the region has to be empty before
// the step and read before a paint clears it. Nothing pumps messages between the two.
TEST_F(EditorWindowTest, ADragStepRepaintsOnlyTheMarksThatMovedAndTheWordsBesideThePointer) {
  OpenAndLoad();
  ASSERT_NE(nullptr, SelectGroup(L"Week"));
  HWND grid = Control(GroupPane::kGridId);
  ASSERT_TRUE(DragRange(grid, 2, 600, 2, 660, DragWith::kLeftButton, DragUntil::kHeld));
  // Paints at once what the held drag left to repaint; the assertion after it confirms that later
  // rectangles come from the next move alone.
  UpdateWindow(grid);
  ASSERT_TRUE(UpdateRects(grid).empty());

  grid::DayRows layout = GridLayout(grid);
  const grid::Box row = grid::SlotBox(layout, 2, 0);
  // 665 / 5 = 133 is the line of 11:05, one cell on from where the drag was held.
  const int x = grid::BoundaryX(layout, 665 / 5);
  SendMessageW(grid, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, (row.top + row.bottom) / 2));
  EXPECT_EQ(L"Tue 10:00\u201311:05 in service", DragText(grid));
  RECT client;
  GetClientRect(grid, &client);
  // The new mark under 11:00-11:05, and the words (above the row, beside the pointer).
  const grid::Box mark = grid::MarkBox(layout, 2, 660 / 5, 660 / 5);
  // 300 pixels to both sides, because the words may stand left or right of the pointer, and the 30
  // pixels above the row that they may use.
  const grid::Box words = {x - 300, row.top - 30, x + 300, row.top};
  long area = 0;
  bool markRepainted = false;
  for (const RECT& rect : UpdateRects(grid)) {
    area += (rect.right - rect.left) * (rect.bottom - rect.top);
    // One rectangle has to cover the new mark completely; several that cover it in pieces would
    // not count.
    markRepainted |= rect.left <= mark.left && rect.right >= mark.right && rect.top <= mark.top &&
                     rect.bottom >= mark.bottom;
    EXPECT_TRUE(Inside(rect, mark) || Inside(rect, words))
        << rect.left << "," << rect.top << "-" << rect.right << "," << rect.bottom;
  }
  EXPECT_TRUE(markRepainted);
  // A client area starts at 0, 0, so right times bottom is its size. The step may ask for less
  // than a tenth of it.
  EXPECT_LT(area * 10, client.right * client.bottom) << "far less than the grid";

  // Empties the region again, so that what follows belongs to the release.
  UpdateWindow(grid);
  EndDrag(grid, 2, 665);
  // The release repaints the cells that changed, on Tuesday only, and the words' place.
  layout = GridLayout(grid);
  // The last slot is included, so the range up to 665 ends at slot 665 / 5 - 1 = 132, which covers
  // 11:00 to 11:05.
  const grid::Box cells = grid::SlotsBox(layout, 2, 600 / 5, 665 / 5 - 1);
  // The cells are widened by the cursor's outline at the sides, by the words' height above and by
  // the gap below, where the drag's marks have to go.
  const grid::Box changed = {cells.left - grid::kCursorWidth, row.top - 30,
                             cells.right + grid::kCursorWidth, cells.bottom + layout.rowGap};
  for (const RECT& rect : UpdateRects(grid))
    EXPECT_TRUE(Inside(rect, changed) || Inside(rect, words))
        << rect.left << "," << rect.top << "-" << rect.right << "," << rect.bottom;
}

}  // namespace
