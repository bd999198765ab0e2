// The schedule grid's geometry and colours.
#include "host/gui/schedule_geometry.h"

#include <algorithm>

namespace grid {

namespace {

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

}  // namespace

DayRows LayoutDayRows(int rows, int clientWidth) {
  DayRows layout;
  layout.rows = Clamp(rows, 1, 7);
  layout.labelWidth = kDayLabelWidth;
  layout.rulerHeight = kRulerHeight;
  layout.rowHeight = kRowHeight;
  layout.rowGap = kRowGap;
  layout.cellWidth = std::max(2, (clientWidth - kDayLabelWidth - kRightMargin) / kSlotsPerDay);
  layout.left = kDayLabelWidth;
  layout.top = kRulerHeight;
  return layout;
}

Box SlotBox(const DayRows& layout, int row, int slot) { return SlotsBox(layout, row, slot, slot); }

Box SlotsBox(const DayRows& layout, int row, int firstSlot, int lastSlot) {
  const int top = layout.top + row * (layout.rowHeight + layout.rowGap);
  return {layout.left + firstSlot * layout.cellWidth, top,
          layout.left + (lastSlot + 1) * layout.cellWidth, top + layout.rowHeight};
}

Box MarkBox(const DayRows& layout, int row, int firstSlot, int lastSlot) {
  Box cells = SlotsBox(layout, row, firstSlot, lastSlot);
  // One pixel clear of the cells above and of the next row below.
  return {cells.left, cells.bottom + 1, cells.right, cells.bottom + layout.rowGap - 1};
}

int HourX(const DayRows& layout, int hour) {
  return layout.left + hour * kSlotsPerHour * layout.cellWidth;
}

int DayRowsHeight(const DayRows& layout) {
  return layout.top + layout.rows * (layout.rowHeight + layout.rowGap);
}

bool SlotAt(const DayRows& layout, int x, int y, int* row, int* slot) {
  if (x < layout.left || y < layout.top) return false;
  const int pitch = layout.rowHeight + layout.rowGap;
  const int r = (y - layout.top) / pitch;
  const int s = (x - layout.left) / layout.cellWidth;
  if (r >= layout.rows || s >= kSlotsPerDay || (y - layout.top) % pitch >= layout.rowHeight)
    return false;
  *row = r;
  *slot = s;
  return true;
}

void NearestSlot(const DayRows& layout, int x, int y, int* row, int* slot) {
  const int pitch = layout.rowHeight + layout.rowGap;
  *row = Clamp(y < layout.top ? 0 : (y - layout.top) / pitch, 0, layout.rows - 1);
  *slot = Clamp(x < layout.left ? 0 : (x - layout.left) / layout.cellWidth, 0, kSlotsPerDay - 1);
}

bool SlotsOfRange(unsigned long start, unsigned long end, int* first, int* last) {
  const unsigned long from = start / kMinutesPerSlot;
  const unsigned long to = std::min<unsigned long>(end / kMinutesPerSlot, kSlotsPerDay);
  if (start > end || from >= to) return false;
  *first = static_cast<int>(from);
  *last = static_cast<int>(to) - 1;
  return true;
}

void RangeOfSlots(int firstSlot, int lastSlot, unsigned long* start, unsigned long* end) {
  const int low = Clamp(std::min(firstSlot, lastSlot), 0, kSlotsPerDay - 1);
  const int high = Clamp(std::max(firstSlot, lastSlot), 0, kSlotsPerDay - 1);
  *start = static_cast<unsigned long>(low) * kMinutesPerSlot;
  *end = static_cast<unsigned long>(high + 1) * kMinutesPerSlot;
}

YearCalendar LayoutYear(int clientWidth) {
  YearCalendar layout;
  layout.labelWidth = kMonthLabelWidth;
  layout.headerHeight = kDayHeaderHeight;
  layout.gap = kDateGap;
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
  if ((x - layout.left) % (layout.cellWidth + layout.gap) >= layout.cellWidth ||
      (y - layout.top) % (layout.cellHeight + layout.gap) >= layout.cellHeight)
    return false;
  *month = row + 1;
  *day = column + 1;
  return true;
}

int DaysInMonth(int month) {
  static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month >= 1 && month <= 12 ? kDays[month - 1] : 0;
}

bool DateExists(int month, int day) { return day >= 1 && day <= DaysInMonth(month); }

unsigned ShadeOfDay(int slotsInService) {
  if (slotsInService <= 0) return kOutOfService;
  if (slotsInService >= kSlotsPerDay) return kInService;
  // A quarter of the way from "out" for the first slot to three quarters for all but one.
  const int weight = 64 + 128 * slotsInService / kSlotsPerDay;  // of 256
  unsigned colour = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int out = (kOutOfService >> shift) & 0xFF;
    const int in = (kInService >> shift) & 0xFF;
    colour |= static_cast<unsigned>(out + (in - out) * weight / 256) << shift;
  }
  return colour;
}

}  // namespace grid
