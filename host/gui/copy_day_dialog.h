// Edit > Copy day to...: the dialog that chooses the days a day's ranges go to, and the copy.
#pragma once

#include <vector>

#include "framework/cdialog.h"
#include "host/schedule_text.h"

class MySchedule;

// Gives each day of `targets` exactly the ranges of day `source` of `schedule`: what the target
// had before goes. A target equal to the source is left as it is.
void CopyDayRanges(MySchedule& schedule, const ScheduleDay& source,
                   const std::vector<ScheduleDay>& targets);

// The dialog: the day copied, named, and a list of the other days of its grid (several may be
// chosen; for a week, Weekdays chooses Monday to Friday).
class CopyDayDialog : public CDialog {
 public:
  // `days`: every day of the schedule's grid, `source` the index of the day copied.
  CopyDayDialog(CWnd* owner, const std::vector<ScheduleDay>& days, int source);

  // After IDOK: the days chosen, in the grid's order, never the source.
  std::vector<ScheduleDay> m_chosen;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Takes the days chosen; without one, says so and stays open.
  void OnOK() override;

 private:
  // The grid's index of line `line` of the list (the source is not listed).
  int DayOfLine(int line) const { return line < m_source ? line : line + 1; }

  std::vector<ScheduleDay> m_days;
  int m_source;
};
