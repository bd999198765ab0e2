// GroupPane: the group's fields, its schedule list, and the grid with its ranges beside it.
#include "host/gui/group_pane.h"

#include <algorithm>
#include <vector>

#include "host/gui/copy_day_dialog.h"
#include "host/gui/schedule_geometry.h"
#include "host/gui/schedule_grid.h"
#include "host/gui/text_view.h"
#include "host/gui/ui_controls.h"
#include "host/schedule_text.h"
#include "resources/my_resource.h"
#include "schedules/day_map_codec.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"

namespace {

// The kinds in the order of the kind list.
const int kKinds[] = {kScheduleDaily, kScheduleWeekly, kScheduleYearly};

// An unlisted kind gives -1, which CB_SETCURSEL takes as no selection.
int KindIndex(int kind) {
  for (int i = 0; i < 3; ++i)
    if (kKinds[i] == kind) return i;
  return -1;
}

// A schedule name no schedule of `group` has yet: "Schedule 1", "Schedule 2" ...
CString NewScheduleName(MyResGroup& group) {
  // Names are compared without regard to case, so a group holding "Schedule 1" and "schedule 2"
  // gets "Schedule 3". The loop ends because a group holds finitely many schedules.
  for (int n = 1;; ++n) {
    CString candidate;
    candidate.Format(LoadText(IDS_NEW_SCHEDULE_NAME), n);
    bool taken = false;
    MySchedule* schedule = nullptr;
    for (int s = 0; group.GetSchedule(s, &schedule); ++s)
      taken |= schedule->GetName().CompareNoCase(candidate) == 0;
    if (!taken) return candidate;
  }
}

CString ResourcesText(MySchedule& schedule) {
  CString text;
  // GetNext moves the position on as it reads, and a null position after the last resource ends
  // the loop.
  for (POSITION at = schedule.m_resources.GetHeadPosition(); at;) {
    if (!text.IsEmpty()) text += L", ";
    text += schedule.m_resources.GetNext(at).m_keyName;
  }
  CString line;
  line.Format(LoadText(IDS_APPLIES_TO),
              static_cast<const wchar_t*>(text.IsEmpty() ? LoadText(IDS_NO_RESOURCES) : text));
  return line;
}

// A schedule's line in the list: "Office (weekly)".
CString ScheduleLine(MySchedule& schedule) {
  return schedule.GetName() + L" (" + KindName(schedule.m_kind) + L")";
}

// The lines of list box `list`.
std::vector<CString> ListLines(HWND list) {
  const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
  // LB_GETCOUNT answers -1 on failure, which becomes an empty list here.
  std::vector<CString> lines(std::max(0, count));
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const int length = static_cast<int>(::SendMessageW(list, LB_GETTEXTLEN, i, 0));
    // The text is written straight into the string's buffer, so ReleaseBuffer must follow before
    // the string is used. A failed read leaves an empty line.
    const int copied = static_cast<int>(::SendMessageW(
        list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(lines[i].GetBuffer(length))));
    lines[i].ReleaseBuffer(std::max(0, copied));
  }
  return lines;
}

}  // namespace

GroupPane::GroupPane() : Pane(IDD_PANE_GROUP) {
  // The classes of the grid and the ranges must exist before the template makes them.
  RegisterScheduleGrid();
  RegisterTextView();
}

// Stores the control handles the other methods send to, so it has to run before Show or a layout.
void GroupPane::OnCreated() {
  m_name = Item(kNameId);
  m_description = Item(kDescriptionId);
  m_schedules = Item(kSchedulesId);
  m_remove = Item(kRemoveScheduleId);
  m_scheduleName = Item(kScheduleNameId);
  m_kind = Item(kKindId);
  m_hint = Item(IDC_GROUP_HINT);
  m_wholeYear = Item(kWholeYearId);
  m_grid = Item(kGridId);
  m_ranges = Item(kRangesId);
  m_resources = Item(kResourcesId);
  // This order must match kKinds: SelectSchedule and OnControl translate between list index and
  // kind by position alone.
  for (UINT kind : {IDS_KIND_DAILY, IDS_KIND_WEEKLY, IDS_KIND_YEARLY})
    ::SendMessageW(m_kind, CB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(LoadText(kind))));
  Anchor(kDescriptionId, kGrowRight);
  Anchor(kScheduleNameId, kGrowRight);
  Anchor(IDC_GROUP_HINT, kGrowRight);
  Anchor(kWholeYearId, kMoveRight);
  // Room for the sample line plus two scroll bar widths, so that the scroll bar does not make it
  // wrap. Layout uses this to decide whether the ranges fit beside the grid.
  const SIZE extent = TextExtent(m_ranges, nullptr, LoadText(IDS_RANGES_SAMPLE));
  m_rangesMinWidth = extent.cx + 2 * GetSystemMetrics(SM_CXVSCROLL);
}

// Runs on a resize and also from SelectSchedule, because the grid's height depends on the kind of
// the schedule shown.
void GroupPane::Layout(int width, int height) {
  Pane::Layout(width, height);
  const RECT gridRect = TemplateRect(kGridId);
  const RECT resourcesRect = TemplateRect(kResourcesId);
  const int margin = gridRect.left;
  const int gap = margin;
  // Below the minimum size the controls keep the minimum layout and are cut off by the pane rather
  // than squeezed.
  const int inner = std::max(width, static_cast<int>(MinimumSize().cx)) - 2 * margin;
  const int bottom = std::max(height, static_cast<int>(MinimumSize().cy)) - margin;
  const int resourcesHeight = resourcesRect.bottom - resourcesRect.top;
  // The grid's frame and hour labels around its 288 cells.
  const int gridFrame = 52 + 6 + 4;
  // Beside the grid, the ranges take room from its cells: only where cells of four pixels stay.
  const int besideCells = (inner - gap - m_rangesMinWidth - gridFrame) / grid::kSlotsPerDay;
  // For example, an inner width of 1600, a gap of 10 and ranges of at least 300 leave 1228 pixels
  // for 288 cells: 4 each, so the ranges go beside. The grid then takes 62 + 1152 = 1214 pixels
  // and the ranges the remaining 376, including what the division left over.
  const bool beside = besideCells >= 4;
  // Above the ranges the grid takes the whole width; it scrolls what does not fit in four pixels.
  const int gridWidth = beside ? gridFrame + besideCells * grid::kSlotsPerDay : inner;
  MySchedule* schedule = Schedule();
  // Without a schedule the grid keeps the height of a week.
  const int kind = schedule ? schedule->m_kind : kScheduleWeekly;
  const int gridHeight =
      4 + (kind == kScheduleYearly ? grid::YearHeight(grid::LayoutYear(gridWidth - 4))
                     : grid::DayRowsHeight(grid::LayoutDayRows(kind == kScheduleDaily ? 1 : kWeekDays, gridWidth - 4)) +
                           GetSystemMetrics(SM_CYHSCROLL));
  int y = gridRect.top;
  Place(m_grid, margin, y, gridWidth, gridHeight);
  // The resources line is fixed to the bottom edge, and the ranges end half a gap above it.
  const int rangesBottom = bottom - resourcesHeight - gap / 2;
  if (beside) {
    Place(m_ranges, margin + gridWidth + gap, y, inner - gridWidth - gap,
          std::max(gridHeight, rangesBottom - y));
  } else {
    y += gridHeight + gap / 2;
    Place(m_ranges, margin, y, inner, rangesBottom - y);
  }
  Place(m_resources, margin, bottom - resourcesHeight, inner, resourcesHeight);
}

void GroupPane::Show(MyResGroup* group, int schedule) {
  m_group = group;
  // Setting an edit control's text sends EN_CHANGE, as typing does. Without this flag OnControl
  // would write the text back into the group just shown and report a change the user never made.
  m_filling = true;
  CString description;
  if (group) group->GetDescription(&description);
  SetTextIfChanged(m_name, group ? group->GetName() : CString());
  SetTextIfChanged(m_description, description);
  m_filling = false;
  // The list must be filled first, since SelectSchedule checks the index against the number of
  // lines in it.
  FillScheduleList();
  SelectSchedule(schedule);
}

// Looks the schedule up by index on each call, so no pointer is kept in the pane that a removal
// could leave dangling.
MySchedule* GroupPane::Schedule() const {
  MySchedule* schedule = nullptr;
  if (!m_group || !m_group->GetSchedule(m_schedule, &schedule)) return nullptr;
  return schedule;
}

void GroupPane::FillScheduleList() {
  // The wanted lines are gathered before the list box is touched, so they can be compared with
  // what it shows.
  std::vector<CString> lines;
  MySchedule* schedule = nullptr;
  for (int s = 0; m_group && m_group->GetSchedule(s, &schedule); ++s)
    lines.push_back(ScheduleLine(*schedule));
  // The list as it stands, scrolled to its top, is what a refill would show: under Wine a
  // refill repaints it.
  if (ListLines(m_schedules) == lines && ::SendMessageW(m_schedules, LB_GETTOPINDEX, 0, 0) == 0)
    return;
  ::SendMessageW(m_schedules, LB_RESETCONTENT, 0, 0);
  // After a refill no line is selected; both AddSchedule and RemoveSchedule, like Show, go on to
  // SelectSchedule for that.
  for (const CString& line : lines)
    ::SendMessageW(m_schedules, LB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(line)));
}

void GroupPane::SelectSchedule(int index) {
  const int count = static_cast<int>(::SendMessageW(m_schedules, LB_GETCOUNT, 0, 0));
  // An empty list gives -1, which also clears the list box's selection. With three schedules,
  // index 3 or -1 falls back to 0.
  m_schedule = count == 0 ? -1 : (index >= 0 && index < count ? index : 0);
  ::SendMessageW(m_schedules, LB_SETCURSEL, m_schedule, 0);
  MySchedule* schedule = Schedule();
  // Guards the name field as in Show: its EN_CHANGE would otherwise rename the schedule and
  // rebuild its line.
  m_filling = true;
  SetTextIfChanged(m_scheduleName, schedule ? schedule->GetName() : CString());
  ::SendMessageW(m_kind, CB_SETCURSEL, schedule ? KindIndex(schedule->m_kind) : -1, 0);
  m_filling = false;
  ::EnableWindow(m_remove, schedule != nullptr);
  ::EnableWindow(m_scheduleName, schedule != nullptr);
  ::EnableWindow(m_kind, schedule != nullptr);
  SetTextIfChanged(m_resources, schedule ? ResourcesText(*schedule) : CString());
  ::SendMessageW(m_grid, GRIDM_SETSCHEDULE, 0, reinterpret_cast<LPARAM>(schedule));
  // The new schedule may be of another kind and need another grid height, so the pane is laid out
  // again at its present size. ShowRanges comes last because it asks the grid, which by then has
  // the new schedule, for its open date.
  RECT client;
  GetClientRect(m_hWnd, &client);
  Layout(client.right, client.bottom);
  ShowRanges();
}

void GroupPane::ShowRanges() {
  MySchedule* schedule = Schedule();
  CString text;
  if (schedule) {
    // The grid packs the month in the low word and the day in the high word; 0 means no date is
    // open. 24 December arrives as month 12, day 24, and its ranges are put above the list for the
    // whole schedule.
    const LRESULT date = ::SendMessageW(m_grid, GRIDM_GETDATE, 0, 0);
    if (date) {
      const int month = LOWORD(date), day = HIWORD(date);
      text = DateLabel(month, day) + L": " + DayRangesText(*schedule, day, month) + L"\r\n\r\n";
    }
    for (const CString& line : RangeLines(*schedule)) text += line + L"\r\n";
  }
  ::SetWindowTextW(m_ranges, text);
  const bool year = schedule && schedule->m_kind == kScheduleYearly;
  // An open date decides both the way back to the calendar and the hint: a yearly schedule gets
  // the calendar hint only while no date is open.
  const bool dateOpen = ::SendMessageW(m_grid, GRIDM_GETDATE, 0, 0) != 0;
  ::ShowWindow(m_wholeYear, dateOpen ? SW_SHOW : SW_HIDE);
  SetTextIfChanged(m_hint, LoadText(!schedule                ? IDS_HINT_NO_SCHEDULE
                                    : year && !dateOpen ? IDS_HINT_CALENDAR
                                                        : IDS_HINT_DAY_ROWS));
}

CString GroupPane::CopyDay() {
  MySchedule* schedule = Schedule();
  if (!schedule) return L"Copy day: select a group's schedule first";
  const std::vector<ScheduleDay> days = DaysOfKind(schedule->m_kind);
  // An index into days, or -1 while no day is found. A weekly schedule takes the grid's cursor row
  // as this index, a yearly one searches for the open date.
  int source = -1;
  if (schedule->m_kind == kScheduleWeekly) {
    source = static_cast<int>(::SendMessageW(m_grid, GRIDM_GETCURSORROW, 0, 0));
  } else if (schedule->m_kind == kScheduleYearly) {
    const LRESULT date = ::SendMessageW(m_grid, GRIDM_GETDATE, 0, 0);
    // With no date open the condition fails at once and source stays -1, which gives the message
    // below.
    for (int d = 0; date && d < static_cast<int>(days.size()); ++d)
      if (days[d].b == LOWORD(date) && days[d].a == HIWORD(date)) source = d;
    if (source < 0) return L"Copy day: open a date first (click it in the calendar), then copy its day";
  } else {
    return L"Copy day: a daily schedule has one day, there is no other day to copy it to";
  }
  // The weekly row comes straight from the grid, so it is checked here before it indexes days.
  if (source < 0 || source >= static_cast<int>(days.size()))
    return L"Copy day: put the grid's cursor on the day to copy first";
  CopyDayDialog dialog(this, days, source);
  // Cancelling returns before anything is written, and the empty text tells the caller so.
  if (dialog.DoModal() != IDOK) return CString();
  CopyDayRanges(*schedule, days[source], dialog.m_chosen);
  // The ranges changed behind the grid's back, so it has to be repainted. Changed goes out once,
  // after all the days are copied, so the copy counts as one change.
  InvalidateRect(m_grid, nullptr, FALSE);
  ShowRanges();
  Changed(kRanges);
  CString text;
  const int copies = static_cast<int>(dialog.m_chosen.size());
  text.Format(copies == 1 ? L"Copied the ranges of %s to %d day"
                          : L"Copied the ranges of %s to %d days",
              static_cast<const wchar_t*>(days[source].label), copies);
  return text;
}

void GroupPane::Changed(Change change) {
  if (onChanged && m_group) onChanged(m_group, change);
}

// A list box cannot change a line in place, so the line is deleted and inserted again at the same
// index. Deleting drops the selection, which is then restored; LB_SETCURSEL sends no
// LBN_SELCHANGE, so OnControl is not entered again.
void GroupPane::UpdateScheduleLine() {
  MySchedule* schedule = Schedule();
  if (!schedule) return;
  const CString text = ScheduleLine(*schedule);
  ::SendMessageW(m_schedules, LB_DELETESTRING, m_schedule, 0);
  ::SendMessageW(m_schedules, LB_INSERTSTRING, m_schedule,
               reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(text)));
  ::SendMessageW(m_schedules, LB_SETCURSEL, m_schedule, 0);
}

void GroupPane::AddSchedule() {
  if (!m_group) return;
  MySchedule schedule(NewScheduleName(*m_group), 0);
  schedule.m_kind = kScheduleWeekly;  // a week is what a new schedule is most often about
  m_group->AddSchedule(&schedule);
  FillScheduleList();
  // The count is read after the refill, so the last line is the one selected.
  SelectSchedule(static_cast<int>(::SendMessageW(m_schedules, LB_GETCOUNT, 0, 0)) - 1);
  Changed(kScheduleList);
}

void GroupPane::RemoveSchedule() {
  if (!m_group || m_schedule < 0) return;
  // Kept in a local because SelectSchedule overwrites m_schedule. The grid lets go of its schedule
  // before the group removes it, so it cannot paint from a removed one. Removing index 2 then
  // selects 1, removing 0 selects the new first, and an emptied group ends at -1.
  const int removed = m_schedule;
  ::SendMessageW(m_grid, GRIDM_SETSCHEDULE, 0, 0);
  m_group->RemoveSchedule(removed);
  FillScheduleList();
  SelectSchedule(std::max(0, removed - 1));
  Changed(kScheduleList);
}

// True means the notification was dealt with here. Edits go straight into the group or schedule
// and are reported through Changed at each keystroke, except while the pane fills its own fields.
bool GroupPane::OnControl(int id, int code, HWND) {
  MySchedule* schedule = Schedule();
  switch (id) {
    case kNameId:
      if (code != EN_CHANGE || m_filling || !m_group) return false;
      m_group->SetName(WindowText(m_name));
      Changed(kGroupFields);
      return true;
    case kDescriptionId: {
      if (code != EN_CHANGE || m_filling || !m_group) return false;
      const CString description = WindowText(m_description);
      m_group->SetDescription(&description);
      Changed(kGroupFields);
      return true;
    }
    case kSchedulesId:
      if (code != LBN_SELCHANGE) return false;
      SelectSchedule(static_cast<int>(::SendMessageW(m_schedules, LB_GETCURSEL, 0, 0)));
      return true;
    case kAddScheduleId:
      if (code == BN_CLICKED) AddSchedule();
      return code == BN_CLICKED;
    case kRemoveScheduleId:
      if (code == BN_CLICKED) RemoveSchedule();
      return code == BN_CLICKED;
    case kScheduleNameId:
      if (code != EN_CHANGE || m_filling || !schedule) return false;
      schedule->m_name = WindowText(m_scheduleName);
      UpdateScheduleLine();
      Changed(kScheduleList);
      return true;
    case kKindId: {
      if (code != CBN_SELCHANGE || m_filling || !schedule) return false;
      const int index = static_cast<int>(::SendMessageW(m_kind, CB_GETCURSEL, 0, 0));
      // Choosing the kind already set is handled but reports nothing, so no empty change reaches
      // the listener.
      if (index < 0 || index > 2 || schedule->m_kind == kKinds[index]) return true;
      schedule->m_kind = kKinds[index];
      UpdateScheduleLine();
      // Selecting the same index again hands the schedule to the grid afresh, refits the layout to
      // the new kind and rewrites the ranges and hint.
      SelectSchedule(m_schedule);
      Changed(kScheduleList);
      return true;
    }
    case kGridId:
      // Only the hint changes here, and it stays until the next ShowRanges puts the usual one
      // back.
      if (code == GRIDN_NOPASTE) {
        ::SetWindowTextW(m_hint, LoadText(IDS_HINT_NOTHING_PASTED));
        return true;
      }
      // An edit is reported and then shown; a mere change of view refreshes the text and hint
      // without reporting a change.
      if (code == GRIDN_CHANGED) Changed(kRanges);
      if (code == GRIDN_CHANGED || code == GRIDN_VIEW) ShowRanges();
      return true;
    case kWholeYearId:
      if (code == BN_CLICKED) ::SendMessageW(m_grid, GRIDM_SHOWYEAR, 0, 0);
      return code == BN_CLICKED;
  }
  return false;
}
