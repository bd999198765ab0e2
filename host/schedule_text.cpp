// Schedules in words and as text rows.
#include "host/schedule_text.h"

#include "host/gui/schedule_geometry.h"
#include "schedules/my_schedule.h"

namespace {

constexpr int kLabelColumns = 10;
constexpr int kSlotsPerCharacter = 3;  // a quarter hour

CString Padded(const CString& text, int width) {
  CString padded = text;
  while (padded.GetLength() < width) padded += L" ";
  return padded;
}

CString Ruler() {
  CString ruler = Padded(L"", kLabelColumns);
  for (int hour = 0; hour < 24; ++hour) {
    CString mark;
    mark.Format(L"%02d  ", hour);
    ruler += mark;
  }
  return ruler + L"24";
}

CString TextRow(MySchedule& schedule, const ScheduleDay& day) {
  bool inService[grid::kSlotsPerDay];
  InServiceSlots(schedule, day.a, day.b, inService);
  CString row = Padded(day.label, kLabelColumns);
  for (int first = 0; first < grid::kSlotsPerDay; first += kSlotsPerCharacter) {
    int count = 0;
    for (int slot = first; slot < first + kSlotsPerCharacter; ++slot) count += inService[slot];
    row += count == kSlotsPerCharacter ? L"#" : count > 0 ? L"+" : L".";
  }
  return row;
}

}  // namespace

void InServiceSlots(MySchedule& schedule, int a, int b, bool (&slots)[grid::kSlotsPerDay]) {
  for (bool& slot : slots) slot = false;
  unsigned long start = 0, end = 0;
  for (unsigned long i = 0; schedule.GetDayTime(a, b, i, &start, &end); ++i) {
    int first = 0, last = 0;
    if (!grid::SlotsOfRange(start, end, &first, &last)) continue;
    for (int slot = first; slot <= last; ++slot) slots[slot] = true;
  }
}

int SlotsInService(MySchedule& schedule, int a, int b) {
  bool inService[grid::kSlotsPerDay];
  InServiceSlots(schedule, a, b, inService);
  int count = 0;
  for (bool slot : inService) count += slot;
  return count;
}

std::vector<CString> RangeLines(MySchedule& schedule) {
  std::vector<CString> lines;
  int idle = 0;
  for (const ScheduleDay& day : DaysOfKind(schedule.m_kind)) {
    if (schedule.m_kind == 4 && SlotsInService(schedule, day.a, day.b) == 0) {
      ++idle;
      continue;
    }
    lines.push_back(day.label + L": " + DayRangesText(schedule, day.a, day.b));
  }
  if (schedule.m_kind == 4) {
    CString rest;
    rest.Format(L"The other %d dates: out of service", idle);
    lines.push_back(lines.empty() ? CString(L"Every date: out of service") : rest);
  }
  return lines;
}

std::vector<CString> ScheduleTextGrid(MySchedule& schedule) {
  std::vector<CString> lines{Ruler()};
  const std::vector<ScheduleDay> days = DaysOfKind(schedule.m_kind);
  int idle = 0;
  for (const ScheduleDay& day : days) {
    // A year of rows would bury the dates that matter: only those with time in service.
    if (schedule.m_kind == 4 && SlotsInService(schedule, day.a, day.b) == 0) {
      ++idle;
      continue;
    }
    lines.push_back(TextRow(schedule, day));
  }
  if (schedule.m_kind == 4) {
    CString rest;
    rest.Format(L"%s%d other dates out of service all day", static_cast<const wchar_t*>(
                    Padded(L"", kLabelColumns)), idle);
    lines.push_back(rest);
  }
  return lines;
}
