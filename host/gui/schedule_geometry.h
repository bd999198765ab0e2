// Where the schedule grid draws what: the pixels of each five-minute cell of a day row and of
// each date of the year calendar, the slots a range covers, and the colours of the cells. Pure
// arithmetic, shared by the grid control and the tests that check its pixels.
#pragma once

namespace grid {

constexpr int kSlotsPerDay = 288;
constexpr int kMinutesPerSlot = 5;
constexpr int kSlotsPerHour = 12;

// A rectangle of pixels; right and bottom are outside it.
struct Box {
  int left, top, right, bottom;
};

// Day rows: a ruler of the 24 hours on top, then one row per day, each a label followed by 288
// cells of `cellWidth` pixels. The cells show between `viewLeft` and `viewRight`; when the day is
// wider than that, it scrolls by whole cells and `firstSlot` is the first cell in view. Below
// each row lies a gap in which the grid marks the range being dragged or selected, so that no
// mark ever covers a cell.
struct DayRows {
  int rows;
  int labelWidth;
  int rulerHeight;
  int rowHeight;
  int rowGap;
  int cellWidth;
  int firstSlot;  // the first cell in view
  int left;       // x of slot 0's cell of every row (left of viewLeft when scrolled)
  int top;        // y of the first row's cells
  int viewLeft;   // the cells show from here ...
  int viewRight;  // ... up to here (excluded)
};

// The narrowest cell at the default zoom: wide enough to hit a five-minute cell.
constexpr int kMinCellWidth = 4;
// The widest cell zooming in reaches: about three hours across a grid of 900 pixels.
constexpr int kMaxCellWidth = 24;

// The cell width of zoom step `zoom` in a client area `clientWidth` pixels wide. Step 0, the
// default, shows the whole day if its cells are at least kMinCellWidth, else cells of
// kMinCellWidth with the rest of the day scrolled; each step in widens the cells up to
// kMaxCellWidth; step -1 shows the whole day in narrower cells when step 0 does not.
int ZoomCellWidth(int clientWidth, int zoom);
// `zoom` brought into the steps that ZoomCellWidth tells apart at `clientWidth`.
int ClampZoom(int clientWidth, int zoom);
// The whole cells in view at `cellWidth`, and the largest first slot that still fills the view.
int SlotsInView(int clientWidth, int cellWidth);
int MaxFirstSlot(int clientWidth, int cellWidth);

// The layout of `rows` day rows (1 to 7) in a client area `clientWidth` pixels wide, with cells
// of `cellWidth` pixels scrolled to `firstSlot` (brought into range).
DayRows LayoutDayRows(int rows, int clientWidth, int cellWidth, int firstSlot);
// The same at the default zoom, not scrolled.
DayRows LayoutDayRows(int rows, int clientWidth);
// The cell of `slot` (0 to 287) in `row`.
Box SlotBox(const DayRows& layout, int row, int slot);
// The cells of `firstSlot` to `lastSlot` (inclusive) in `row`.
Box SlotsBox(const DayRows& layout, int row, int firstSlot, int lastSlot);
// The gap below `row` under the cells of `firstSlot` to `lastSlot`, where marks are drawn.
Box MarkBox(const DayRows& layout, int row, int firstSlot, int lastSlot);
// The keyboard cursor's outline around the cell of `slot` in `row`: a frame kCursorWidth
// pixels wide just outside the cell, so that the cell keeps its own colour inside it.
constexpr int kCursorWidth = 2;
Box CursorBox(const DayRows& layout, int row, int slot);
// x of the boundary before slot `boundary` (0 to 288); x of the boundary before `hour` (0 to 24).
int BoundaryX(const DayRows& layout, int boundary);
int HourX(const DayRows& layout, int hour);
// Whether the boundary lies in view (the last one may lie on viewRight).
bool BoundaryInView(const DayRows& layout, int boundary);
// The height the rows need, gaps included.
int DayRowsHeight(const DayRows& layout);
// The row and slot of the cell under (x, y): true when (x, y) lies on a cell in view.
bool SlotAt(const DayRows& layout, int x, int y, int* row, int* slot);
// The row nearest to y, clamped into the grid.
int NearestRow(const DayRows& layout, int y);
// The boundary between cells (0 to 288) nearest to x, also beyond the view, clamped to the day.
int NearestBoundary(const DayRows& layout, int x);

// The slots that the range start..end (minutes) puts in service, as the node store keeps them:
// slot start/5 up to but excluding slot end/5, clamped to the day. False, and the outputs
// untouched, when it covers no slot (a range within one slot).
bool SlotsOfRange(unsigned long start, unsigned long end, int* first, int* last);
// The minutes that the cells `firstSlot` to `lastSlot` (inclusive, either order) cover.
void RangeOfSlots(int firstSlot, int lastSlot, unsigned long* start, unsigned long* end);
// The cells a drag covers: those between the boundary nearest where it was pressed and the
// boundary nearest the pointer, so that a drag from the line of 10:00 to that of 14:00 covers
// 10:00-14:00; while both are the same boundary, the cell it was pressed on.
void DraggedSlots(int fromBoundary, int toBoundary, int pressedSlot, int* firstSlot,
                  int* lastSlot);

// The year calendar: a row per month (1 to 12) and a column per day of the month (1 to 31),
// with month names on the left and day numbers on top. Cells of dates that do not exist stay
// blank. The gap around each cell holds the cursor's outline.
struct YearCalendar {
  int labelWidth;
  int headerHeight;
  int cellWidth;
  int cellHeight;
  int gap;
  int left;  // x of day 1's column
  int top;   // y of January's row
};

// The calendar's layout in a client area `clientWidth` pixels wide.
YearCalendar LayoutYear(int clientWidth);
// The cell of `day` in `month`.
Box DateBox(const YearCalendar& layout, int month, int day);
// The height the calendar needs.
int YearHeight(const YearCalendar& layout);
// The month and day of the cell under (x, y): true when (x, y) lies on a cell (also of a date
// that does not exist).
bool DateAt(const YearCalendar& layout, int x, int y, int* month, int* day);

// Days of `month` (1 to 12) in the leap year whose dates the yearly schedules hold.
int DaysInMonth(int month);
// Whether `day` of `month` is a date of that leap year (29 February is; 30 February is not).
bool DateExists(int month, int day);

// Colours as 0x00BBGGRR, the Win32 COLORREF layout.
constexpr unsigned kInService = 0x00508A2E;     // a cell in service
constexpr unsigned kOutOfService = 0x00EBEBEB;  // a cell out of service
constexpr unsigned kHourLine = 0x00C8C8C8;      // the left edge of an hour's first cell, when out
constexpr unsigned kAddMark = 0x00C85A00;       // marks of a range being added
constexpr unsigned kRemoveMark = 0x002828C8;    // marks of a range being taken out
constexpr unsigned kCursorMark = 0x00202020;    // the keyboard cursor

// The colour of a calendar cell whose day has `slotsInService` of its 288 slots in service:
// kOutOfService for none, kInService for all, and for a part a blend of the two that is never
// either of them, darker the more of the day is in service.
unsigned ShadeOfDay(int slotsInService);

}  // namespace grid
