// Schedules in words and as text rows.
#include "host/schedule_text.h"

#include <cwchar>
#include <cwctype>

#include "host/gui/schedule_geometry.h"
#include "schedules/my_schedule.h"

namespace {

// Turns a schedule's minute ranges into text and reads such text back. InServiceSlots lays one
// day's ranges over an array of slots, which SlotsInService counts and TextRow draws. RangeLines
// and ScheduleTextGrid use that count to leave out yearly dates without service. ParseDayRanges
// goes the other way and needs no schedule.
constexpr int kLabelColumns = 10;
constexpr int kSlotsPerCharacter = 3;  // a quarter hour
constexpr wchar_t kOutOfService[] = L"out of service";  // as DayRangesText says a free day
constexpr wchar_t kEnDash = L'\u2013';

// Text already longer than `width` comes back uncut.
CString Padded(const CString& text, int width) {
  CString padded = text;
  while (padded.GetLength() < width) padded += L" ";
  return padded;
}

// Each hour takes four columns because its 12 slots make four characters at three slots each. The
// mark for 08 therefore starts after 10 + 8 * 4 = 42 characters, right above that hour in the rows
// of TextRow.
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
    // A marked slot adds 1, so 3 gives '#', 1 or 2 gives '+' and 0 gives '.'.
    for (int slot = first; slot < first + kSlotsPerCharacter; ++slot) count += inService[slot];
    row += count == kSlotsPerCharacter ? L"#" : count > 0 ? L"+" : L".";
  }
  return row;
}

}  // namespace

void InServiceSlots(MySchedule& schedule, int a, int b, bool (&slots)[grid::kSlotsPerDay]) {
  // Callers pass uninitialised arrays, so the slots must be cleared even for a day without ranges.
  for (bool& slot : slots) slot = false;
  unsigned long start = 0, end = 0;
  for (unsigned long i = 0; schedule.GetDayTime(a, b, i, &start, &end); ++i) {
    int first = 0, last = 0;
    if (!grid::SlotsOfRange(start, end, &first, &last)) continue;
    // `last` is included. Overlapping ranges mark a slot just once, so SlotsInService does not
    // count it twice.
    for (int slot = first; slot <= last; ++slot) slots[slot] = true;
  }
}

CString DayRangesWords(MySchedule& schedule, int a, int b) {
  CString text = DayRangesText(schedule, a, b);
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] == L'-') text.SetAt(i, kEnDash);
  return text;
}

bool ParseDayRanges(const CString& text,
                    std::vector<std::pair<unsigned long, unsigned long>>* ranges) {
  // The space in the search text matters: "08:00" has a colon but no space after it, so a time is
  // not taken for a label. In "Monday: 08:00-12:00" the match is at 6 and the body starts at 8.
  const int label = text.Find(L": ");
  const CString body = label >= 0 ? text.Mid(label + 2) : text;
  const wchar_t* at = body;
  auto skipSpaces = [&at] {
    while (*at == L' ' || *at == L'\t' || *at == L'\r' || *at == L'\n') ++at;
  };
  auto readTime = [&at](unsigned long* minutes) {
    // The tests run left to right and stop at the first mismatch, so a text that ends early is not
    // read past its terminator.
    if (!iswdigit(at[0]) || !iswdigit(at[1]) || at[2] != L':' || !iswdigit(at[3]) ||
        !iswdigit(at[4]))
      return false;
    const unsigned long hours = (at[0] - L'0') * 10 + (at[1] - L'0');
    const unsigned long rest = (at[3] - L'0') * 10 + (at[4] - L'0');
    *minutes = hours * 60 + rest;
    at += 5;
    // "24:00" gives 1440 and passes, "24:01" gives 1441 and fails, and "08:60" fails on its
    // minutes.
    return rest < 60 && *minutes <= 24 * 60;
  };
  skipSpaces();
  if (_wcsnicmp(at, kOutOfService, wcslen(kOutOfService)) == 0) {
    at += wcslen(kOutOfService);
    skipSpaces();
    if (*at) return false;
    ranges->clear();
    return true;
  }
  // Pairs gather here and are swapped into `ranges` only at the end, which leaves the caller's
  // list untouched on failure.
  std::vector<std::pair<unsigned long, unsigned long>> read;
  for (;;) {
    unsigned long start = 0, end = 0;
    skipSpaces();
    if (!readTime(&start)) return false;
    skipSpaces();
    if (*at != L'-' && *at != kEnDash) return false;
    ++at;
    skipSpaces();
    // A range must end later the same day: "22:00-06:00" is 1320 to 360 and is refused.
    if (!readTime(&end) || end <= start) return false;
    read.emplace_back(start, end);
    skipSpaces();
    if (!*at) break;
    // After a comma the loop demands another pair, so a trailing comma makes the text invalid.
    if (*at++ != L',') return false;
  }
  ranges->swap(read);
  return true;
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
    // Judged by slots and not by ranges: a date whose ranges cover no slot counts as idle too.
    if (schedule.m_kind == 4 && SlotsInService(schedule, day.a, day.b) == 0) {
      ++idle;
      continue;
    }
    lines.push_back(day.label + L": " + DayRangesText(schedule, day.a, day.b));
  }
  if (schedule.m_kind == 4) {
    CString rest;
    rest.Format(L"The other %d dates: out of service", idle);
    // With no line listed before it, "the other" would refer to nothing, so the wording changes.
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
    // The padding puts this line under the rows' first quarter hour, clear of the label column.
    rest.Format(L"%s%d other dates out of service all day", static_cast<const wchar_t*>(
                    Padded(L"", kLabelColumns)), idle);
    lines.push_back(rest);
  }
  return lines;
}
