// Copy day to...: the copy of a day's ranges and the dialog that chooses where they go.
#include "host/gui/copy_day_dialog.h"

#include <utility>

#include "framework/cwinapp.h"
#include "host/gui/gui_resource_ids.h"
#include "schedules/my_schedule.h"

namespace {

// Gives chosen days of a schedule the ranges of one day, and lets the user pick those days from a
// list. OnInitDialog fills the list in grid order but without the source, so from the source on a
// list line and an index into m_days differ by one; OnCommand and OnOK turn lines back into days
// with DayOfLine. OnOK leaves the answer in m_chosen, and the dialog itself changes no schedule:
// that is left to CopyDayRanges.
constexpr unsigned long kDayEnd = 24 * 60;

}  // namespace

void CopyDayRanges(MySchedule& schedule, const ScheduleDay& source,
                   const std::vector<ScheduleDay>& targets) {
  std::vector<std::pair<unsigned long, unsigned long>> ranges;
  unsigned long start = 0, end = 0;
  // Reads by rising index until GetDayTime answers false, and finishes before any day is changed.
  for (unsigned long i = 0; schedule.GetDayTime(source.a, source.b, i, &start, &end); ++i)
    ranges.emplace_back(start, end);
  for (const ScheduleDay& target : targets) {
    if (target.a == source.a && target.b == source.b) continue;
    // Clears minutes 0 to 1440 first, as AddTime by itself does not take old ranges away; a source
    // without ranges leaves the target empty.
    schedule.SubTime(target.a, target.b, 0, kDayEnd);
    for (const auto& range : ranges) schedule.AddTime(target.a, target.b, range.first, range.second);
  }
}

CopyDayDialog::CopyDayDialog(CWnd* owner, const std::vector<ScheduleDay>& days, int source)
    : CDialog(IDD_ZQEDIT_COPY_DAY, owner), m_days(days), m_source(source) {}

BOOL CopyDayDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  const CString source = m_days[m_source].label;
  // Only in a grid of seven days does OnCommand's reading of `a` as a weekday make sense.
  const bool week = m_days.size() == 7;
  ::SetDlgItemTextW(m_hWnd, IDC_COPY_DAY_SOURCE,
                    L"Give the days chosen below the ranges of " + source +
                        L" (what they have now goes):");
  HWND list = ::GetDlgItem(m_hWnd, IDC_COPY_DAY_TARGETS);
  for (int day = 0; day < static_cast<int>(m_days.size()); ++day)
    if (day != m_source)
      ::SendMessageW(list, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(m_days[day].label)));
  ::ShowWindow(::GetDlgItem(m_hWnd, IDC_COPY_DAY_WEEKDAYS), week ? SW_SHOW : SW_HIDE);
  ::SetFocus(list);
  return FALSE;
}

BOOL CopyDayDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) != IDC_COPY_DAY_WEEKDAYS || HIWORD(wParam) != BN_CLICKED)
    return CDialog::OnCommand(wParam, lParam);
  HWND list = ::GetDlgItem(m_hWnd, IDC_COPY_DAY_TARGETS);
  const int lines = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int line = 0; line < lines; ++line) {
    const int weekday = m_days[DayOfLine(line)].a;  // 0 Sunday ... 6 Saturday
    ::SendMessageW(list, LB_SETSEL, weekday >= 1 && weekday <= 5, line);
  }
  return TRUE;
}

void CopyDayDialog::OnOK() {
  HWND list = ::GetDlgItem(m_hWnd, IDC_COPY_DAY_TARGETS);
  m_chosen.clear();
  const int lines = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
  // LB_GETSEL answers a negative number on error, hence the test for more than 0.
  for (int line = 0; line < lines; ++line)
    if (::SendMessageW(list, LB_GETSEL, line, 0) > 0) m_chosen.push_back(m_days[DayOfLine(line)]);
  if (m_chosen.empty()) {
    AfxMessageBox(L"Choose the days to copy to first (Ctrl+click or Shift+click chooses several).",
                  MB_OK | MB_ICONINFORMATION);
    return;
  }
  EndDialog(IDOK);
}
