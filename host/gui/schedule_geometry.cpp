// The schedule grid's geometry and colours.
#include "host/gui/schedule_geometry.h"

#include <algorithm>

namespace grid {

namespace {

// Computes the pixel layout of the day rows and the year calendar, and maps pixels back to slots
// and dates. A zoom step gives a cell width, LayoutDayRows combines it with the scroll position
// into a DayRows, and the box and hit-test functions work from that struct alone, so drawing and
// mouse handling agree as long as they use the same layout. Slots are numbered from 0 and ranges
// of them are inclusive, while box edges and end minutes are exclusive, hence the +1 and -1 where
// one becomes the other.
constexpr int kDayLabelWidth = 52;
constexpr int kRulerHeight = 20;
constexpr int kRowHeight = 22;
constexpr int kRowGap = 6;
constexpr int kRightMargin = 6;

constexpr int kMonthLabelWidth = 40;
constexpr int kDayHeaderHeight = 18;
constexpr int kMinDateWidth = 14;
constexpr int kDateHeight = 20;
constexpr int kDateGap = 3;

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// The widest whole-pixel cell that shows the full day, at least 1: a width of 900 gives (900 - 58)
// / 288 = 2.
int FitCellWidth(int clientWidth) {
  return std::max(1, (clientWidth - kDayLabelWidth - kRightMargin) / kSlotsPerDay);
}

// The cell widths of the steps in, after the default's.
const int kZoomWidths[] = {kMinCellWidth, 6, 8, 12, 16, kMaxCellWidth};

int StepsIn(int defaultWidth) {
  int steps = 0;
  for (int width : kZoomWidths) steps += width > defaultWidth;
  return steps;
}

}  // namespace

// At width 900 the fit is 2 and the default 4, so the steps run from -1 to 5. At 2000 both are 6:
// there is no step -1, and only 8, 12, 16 and 24 are left as steps in.
int ClampZoom(int clientWidth, int zoom) {
  const int fit = FitCellWidth(clientWidth);
  const int defaultWidth = std::max(kMinCellWidth, fit);
  return Clamp(zoom, fit < defaultWidth ? -1 : 0, StepsIn(defaultWidth));
}

int ZoomCellWidth(int clientWidth, int zoom) {
  const int fit = FitCellWidth(clientWidth);
  const int defaultWidth = std::max(kMinCellWidth, fit);
  zoom = ClampZoom(clientWidth, zoom);
  if (zoom < 0) return fit;
  for (int width : kZoomWidths) {
    if (zoom == 0) break;
    // Counts down over the widths above the default: with default 4 and zoom 2, the 6 uses up one
    // step and the 8 the other, so 8 is returned.
    if (width > defaultWidth && --zoom == 0) return width;
  }
  return defaultWidth;
}

int SlotsInView(int clientWidth, int cellWidth) {
  return Clamp((clientWidth - kDayLabelWidth - kRightMargin) / std::max(1, cellWidth), 1,
               kSlotsPerDay);
}

// At width 900 with 4-pixel cells, 210 whole cells fit, so scrolling ends at slot 78.
int MaxFirstSlot(int clientWidth, int cellWidth) {
  return kSlotsPerDay - SlotsInView(clientWidth, cellWidth);
}

DayRows LayoutDayRows(int rows, int clientWidth, int cellWidth, int firstSlot) {
  DayRows layout;
  layout.rows = Clamp(rows, 1, 7);
  layout.labelWidth = kDayLabelWidth;
  layout.rulerHeight = kRulerHeight;
  layout.rowHeight = kRowHeight;
  layout.rowGap = kRowGap;
  layout.cellWidth = std::max(1, cellWidth);
  // Uses the corrected cell width set just above, so that the scroll limit and the drawn cells
  // agree.
  layout.firstSlot = Clamp(firstSlot, 0, MaxFirstSlot(clientWidth, layout.cellWidth));
  layout.left = kDayLabelWidth - layout.firstSlot * layout.cellWidth;
  layout.top = kRulerHeight;
  layout.viewLeft = kDayLabelWidth;
  // Ends at the day's last cell or at the right margin, whichever comes first, but leaves room for
  // one cell in a very narrow window. At width 900 with 4-pixel cells it is 894 unscrolled and 892
  // at slot 78, where the day ends.
  layout.viewRight = std::min(layout.left + kSlotsPerDay * layout.cellWidth,
                              std::max(kDayLabelWidth + layout.cellWidth, clientWidth - kRightMargin));
  return layout;
}

DayRows LayoutDayRows(int rows, int clientWidth) {
  return LayoutDayRows(rows, clientWidth, ZoomCellWidth(clientWidth, 0), 0);
}

Box SlotBox(const DayRows& layout, int row, int slot) { return SlotsBox(layout, row, slot, slot); }

Box SlotsBox(const DayRows& layout, int row, int firstSlot, int lastSlot) {
  const int top = layout.top + row * (layout.rowHeight + layout.rowGap);
  return {BoundaryX(layout, firstSlot), top, BoundaryX(layout, lastSlot + 1),
          top + layout.rowHeight};
}

// Row 0 has its cells at y 20 to 41 and the next row starts at 48, so the mark fills 43 to 46.
Box MarkBox(const DayRows& layout, int row, int firstSlot, int lastSlot) {
  Box cells = SlotsBox(layout, row, firstSlot, lastSlot);
  // One pixel clear of the cells above and of the next row below.
  return {cells.left, cells.bottom + 1, cells.right, cells.bottom + layout.rowGap - 1};
}

Box CursorBox(const DayRows& layout, int row, int slot) {
  const Box cell = SlotBox(layout, row, slot);
  return {cell.left - kCursorWidth, cell.top - kCursorWidth, cell.right + kCursorWidth,
          cell.bottom + kCursorWidth};
}

int BoundaryX(const DayRows& layout, int boundary) {
  return layout.left + boundary * layout.cellWidth;
}

int HourX(const DayRows& layout, int hour) { return BoundaryX(layout, hour * kSlotsPerHour); }

bool BoundaryInView(const DayRows& layout, int boundary) {
  const int x = BoundaryX(layout, boundary);
  return x >= layout.viewLeft && x <= layout.viewRight;
}

// Includes the gap below the last row, since that row's marks are drawn there.
int DayRowsHeight(const DayRows& layout) {
  return layout.top + layout.rows * (layout.rowHeight + layout.rowGap);
}

bool SlotAt(const DayRows& layout, int x, int y, int* row, int* slot) {
  // Tested against viewLeft, not left: in a scrolled layout left lies further left, and a point on
  // the labels would otherwise hit a hidden cell.
  if (x < layout.viewLeft || x >= layout.viewRight || y < layout.top) return false;
  const int pitch = layout.rowHeight + layout.rowGap;
  const int r = (y - layout.top) / pitch;
  const int s = (x - layout.left) / layout.cellWidth;
  // The remainder rejects the gap between rows. With the fixed sizes, y 69 is the last pixel of
  // row 1 (49 % 28 = 21) and y 70 is already in the gap.
  if (r >= layout.rows || s >= kSlotsPerDay || (y - layout.top) % pitch >= layout.rowHeight)
    return false;
  *row = r;
  *slot = s;
  return true;
}

// Unlike SlotAt it accepts any y; one in a gap belongs to the row above it.
int NearestRow(const DayRows& layout, int y) {
  const int pitch = layout.rowHeight + layout.rowGap;
  return Clamp(y < layout.top ? 0 : (y - layout.top) / pitch, 0, layout.rows - 1);
}

int NearestBoundary(const DayRows& layout, int x) {
  // Half a cell or more past a boundary is nearer the next one.
  const int offset = x - layout.left + layout.cellWidth / 2;
  // With left 52 and 4-pixel cells, x 53 gives boundary 0 and x 54 gives boundary 1.
  return Clamp(offset < 0 ? 0 : offset / layout.cellWidth, 0, kSlotsPerDay);
}

// Both ends round down: 603 to 843 covers slots 120 to 167, the same as 600 to 840, while 601 to
// 604 covers none. A start at or past the day's end also fails, because the end is capped at 288.
bool SlotsOfRange(unsigned long start, unsigned long end, int* first, int* last) {
  const unsigned long from = start / kMinutesPerSlot;
  const unsigned long to = std::min<unsigned long>(end / kMinutesPerSlot, kSlotsPerDay);
  if (start > end || from >= to) return false;
  *first = static_cast<int>(from);
  *last = static_cast<int>(to) - 1;
  return true;
}

// Slots 120 and 167, in either order, give 600 to 840; SlotsOfRange turns those minutes back into
// the same slots.
void RangeOfSlots(int firstSlot, int lastSlot, unsigned long* start, unsigned long* end) {
  const int low = Clamp(std::min(firstSlot, lastSlot), 0, kSlotsPerDay - 1);
  const int high = Clamp(std::max(firstSlot, lastSlot), 0, kSlotsPerDay - 1);
  *start = static_cast<unsigned long>(low) * kMinutesPerSlot;
  *end = static_cast<unsigned long>(high + 1) * kMinutesPerSlot;
}

void DraggedSlots(int fromBoundary, int toBoundary, int pressedSlot, int* firstSlot,
                  int* lastSlot) {
  // Without this case, equal boundaries would give a last slot one below the first.
  if (fromBoundary == toBoundary) {
    *firstSlot = *lastSlot = Clamp(pressedSlot, 0, kSlotsPerDay - 1);
    return;
  }
  *firstSlot = std::min(fromBoundary, toBoundary);
  *lastSlot = std::max(fromBoundary, toBoundary) - 1;
}

YearCalendar LayoutYear(int clientWidth) {
  YearCalendar layout;
  layout.labelWidth = kMonthLabelWidth;
  layout.headerHeight = kDayHeaderHeight;
  layout.gap = kDateGap;
  // Each of the 31 columns takes an equal share that includes its gap: 854 / 31 = 27 at width 900,
  // so cells are 24 wide. In a narrow window the minimum wins and the calendar becomes wider than
  // the client area.
  layout.cellWidth =
      std::max(kMinDateWidth, (clientWidth - kMonthLabelWidth - kRightMargin) / 31 - kDateGap);
  layout.cellHeight = kDateHeight;
  layout.left = kMonthLabelWidth;
  layout.top = kDayHeaderHeight;
  return layout;
}

Box DateBox(const YearCalendar& layout, int month, int day) {
  const int left = layout.left + (day - 1) * (layout.cellWidth + layout.gap);
  const int top = layout.top + (month - 1) * (layout.cellHeight + layout.gap);
  return {left, top, left + layout.cellWidth, top + layout.cellHeight};
}

int YearHeight(const YearCalendar& layout) {
  return layout.top + 12 * (layout.cellHeight + layout.gap);
}

bool DateAt(const YearCalendar& layout, int x, int y, int* month, int* day) {
  if (x < layout.left || y < layout.top) return false;
  const int column = (x - layout.left) / (layout.cellWidth + layout.gap);
  const int row = (y - layout.top) / (layout.cellHeight + layout.gap);
  if (column >= 31 || row >= 12) return false;
  // Points in the gaps to the right of and below a cell are no hit.
  if ((x - layout.left) % (layout.cellWidth + layout.gap) >= layout.cellWidth ||
      (y - layout.top) % (layout.cellHeight + layout.gap) >= layout.cellHeight)
    return false;
  *month = row + 1;
  *day = column + 1;
  return true;
}

int DaysInMonth(int month) {
  static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The 0 for an invalid month makes DateExists false for every day of it.
  return month >= 1 && month <= 12 ? kDays[month - 1] : 0;
}

bool DateExists(int month, int day) { return day >= 1 && day <= DaysInMonth(month); }

unsigned ShadeOfDay(int slotsInService) {
  if (slotsInService <= 0) return kOutOfService;
  if (slotsInService >= kSlotsPerDay) return kInService;
  // A quarter of the way from "out" for the first slot to three quarters for all but one.
  const int weight = 64 + 128 * slotsInService / kSlotsPerDay;  // of 256
  unsigned colour = 0;
  // Blends blue, green and red separately in signed arithmetic, as a channel may fall: for 144
  // slots the lowest one goes from 235 towards 46 and becomes 141.
  for (int shift = 0; shift <= 16; shift += 8) {
    const int out = (kOutOfService >> shift) & 0xFF;
    const int in = (kInService >> shift) & 0xFF;
    colour |= static_cast<unsigned>(out + (in - out) * weight / 256) << shift;
  }
  return colour;
}

}  // namespace grid
