// GroupPane: the group's fields, its schedule list, and the grid with its ranges beside it.
#include "host/gui/group_pane.h"

#include <algorithm>

#include "host/gui/copy_day_dialog.h"
#include "host/gui/schedule_geometry.h"
#include "host/gui/schedule_grid.h"
#include "host/gui/ui_controls.h"
#include "host/schedule_text.h"
#include "resources/my_resource.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"

namespace {

constexpr int kMargin = 10;
constexpr int kLabelWidth = 92;
constexpr int kMinRangesWidth = 220;

// The kinds in the order of the kind list.
const int kKinds[] = {1, 2, 4};

int KindIndex(int kind) {
  for (int i = 0; i < 3; ++i)
    if (kKinds[i] == kind) return i;
  return -1;
}

// A schedule name no schedule of `group` has yet: "Schedule 1", "Schedule 2" ...
CString NewScheduleName(MyResGroup& group) {
  for (int n = 1;; ++n) {
    CString candidate;
    candidate.Format(L"Schedule %d", n);
    bool taken = false;
    MySchedule* schedule = nullptr;
    for (int s = 0; group.GetSchedule(s, &schedule); ++s)
      taken |= schedule->GetName().CompareNoCase(candidate) == 0;
    if (!taken) return candidate;
  }
}

CString ResourcesText(MySchedule& schedule) {
  CString text;
  for (POSITION at = schedule.m_resources.GetHeadPosition(); at;) {
    if (!text.IsEmpty()) text += L", ";
    text += schedule.m_resources.GetNext(at).m_keyName;
  }
  return L"Applies to: " + (text.IsEmpty() ? CString(L"no resources") : text);
}

}  // namespace

void GroupPane::CreateControls() {
  RegisterScheduleGrid(GetModuleHandleW(nullptr));
  m_nameLabel = MakeControl(m_hWnd, L"STATIC", L"&Name:", SS_LEFT, 161);
  m_name = MakeControl(m_hWnd, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, kNameId, WS_EX_CLIENTEDGE);
  m_descriptionLabel = MakeControl(m_hWnd, L"STATIC", L"&Description:", SS_LEFT, 162);
  m_description = MakeControl(m_hWnd, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, kDescriptionId,
                              WS_EX_CLIENTEDGE);
  m_schedulesLabel = MakeControl(m_hWnd, L"STATIC", L"Sche&dules:", SS_LEFT, 163);
  m_schedules = MakeControl(m_hWnd, L"LISTBOX", L"", LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP,
                            kSchedulesId, WS_EX_CLIENTEDGE);
  m_add = MakeControl(m_hWnd, L"BUTTON", L"&Add schedule", BS_PUSHBUTTON | WS_TABSTOP, kAddScheduleId);
  m_remove = MakeControl(m_hWnd, L"BUTTON", L"&Remove schedule", BS_PUSHBUTTON | WS_TABSTOP,
                         kRemoveScheduleId);
  m_scheduleNameLabel = MakeControl(m_hWnd, L"STATIC", L"Schedule na&me:", SS_LEFT, 164);
  m_scheduleName = MakeControl(m_hWnd, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, kScheduleNameId,
                               WS_EX_CLIENTEDGE);
  m_kindLabel = MakeControl(m_hWnd, L"STATIC", L"&Kind:", SS_LEFT, 165);
  m_kind = MakeControl(m_hWnd, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kKindId);
  for (const wchar_t* kind : {L"Daily", L"Weekly", L"Yearly"})
    ::SendMessageW(m_kind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind));
  m_hint = MakeControl(m_hWnd, L"STATIC", L"", SS_LEFT | SS_NOPREFIX, 166);
  m_wholeYear = MakeControl(m_hWnd, L"BUTTON", L"&Whole year", BS_PUSHBUTTON | WS_TABSTOP, kWholeYearId);
  m_grid = MakeControl(m_hWnd, kScheduleGridClass, L"", WS_TABSTOP, kGridId, WS_EX_CLIENTEDGE);
  m_ranges = MakeControl(m_hWnd, L"EDIT", L"",
                         ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP,
                         kRangesId, WS_EX_CLIENTEDGE);
  m_resources = MakeControl(m_hWnd, L"STATIC", L"", SS_LEFT | SS_NOPREFIX, kResourcesId);
}

void GroupPane::Layout(int width, int height) {
  const int line = UiLineHeight();
  const int field = line + 8;
  const int inner = width - 2 * kMargin;
  const int x = kMargin + kLabelWidth;
  int y = kMargin;
  Place(m_nameLabel, kMargin, y + 4, kLabelWidth, line);
  Place(m_name, x, y, 240, field);
  Place(m_descriptionLabel, x + 256, y + 4, 80, line);
  Place(m_description, x + 340, y, width - kMargin - x - 340, field);
  y += field + 10;

  const int listHeight = 5 * line + 6;
  Place(m_schedulesLabel, kMargin, y + 2, kLabelWidth, line);
  Place(m_schedules, x, y, 240, listHeight);
  const int side = x + 256;
  Place(m_add, side, y, 130, field + 4);
  Place(m_remove, side + 140, y, 130, field + 4);
  Place(m_scheduleNameLabel, side, y + field + 16, 100, line);
  Place(m_scheduleName, side + 104, y + field + 12, 200, field);
  Place(m_kindLabel, side + 320, y + field + 16, 40, line);
  Place(m_kind, side + 362, y + field + 12, 110, 6 * field);
  y += listHeight + 12;

  Place(m_hint, kMargin, y + 4, inner - 120, line);
  Place(m_wholeYear, width - kMargin - 110, y, 110, field + 4);
  y += field + 10;

  // The grid as wide as whole cells allow next to a readable list of ranges.
  const int cellWidth =
      std::max(2, (inner - kMinRangesWidth - 10 - 60 - 4) / grid::kSlotsPerDay);
  const int gridWidth = 52 + 6 + 4 + cellWidth * grid::kSlotsPerDay;
  MySchedule* schedule = Schedule();
  const int kind = schedule ? schedule->m_kind : 2;
  const int gridHeight =
      4 + (kind == 4 ? grid::YearHeight(grid::LayoutYear(gridWidth - 4))
                     : grid::DayRowsHeight(grid::LayoutDayRows(kind == 1 ? 1 : 7, gridWidth - 4)));
  const int boxHeight = std::max(gridHeight, std::min(height - y - line - 20, 300));
  Place(m_grid, kMargin, y, gridWidth, gridHeight);
  Place(m_ranges, kMargin + gridWidth + 10, y, inner - gridWidth - 10, boxHeight);
  y += boxHeight + 8;
  Place(m_resources, kMargin, y, inner, line + 4);
}

void GroupPane::Show(MyResGroup* group, int schedule) {
  m_group = group;
  m_filling = true;
  CString description;
  if (group) group->GetDescription(&description);
  ::SetWindowTextW(m_name, group ? group->GetName() : CString());
  ::SetWindowTextW(m_description, description);
  m_filling = false;
  FillScheduleList();
  SelectSchedule(schedule);
}

MySchedule* GroupPane::Schedule() const {
  MySchedule* schedule = nullptr;
  if (!m_group || !m_group->GetSchedule(m_schedule, &schedule)) return nullptr;
  return schedule;
}

void GroupPane::FillScheduleList() {
  ::SendMessageW(m_schedules, LB_RESETCONTENT, 0, 0);
  MySchedule* schedule = nullptr;
  for (int s = 0; m_group && m_group->GetSchedule(s, &schedule); ++s) {
    const CString text = schedule->GetName() + L" (" + KindName(schedule->m_kind) + L")";
    ::SendMessageW(m_schedules, LB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(text)));
  }
}

void GroupPane::SelectSchedule(int index) {
  const int count = static_cast<int>(::SendMessageW(m_schedules, LB_GETCOUNT, 0, 0));
  m_schedule = count == 0 ? -1 : (index >= 0 && index < count ? index : 0);
  ::SendMessageW(m_schedules, LB_SETCURSEL, m_schedule, 0);
  MySchedule* schedule = Schedule();
  m_filling = true;
  ::SetWindowTextW(m_scheduleName, schedule ? schedule->GetName() : CString());
  ::SendMessageW(m_kind, CB_SETCURSEL, schedule ? KindIndex(schedule->m_kind) : -1, 0);
  m_filling = false;
  ::EnableWindow(m_remove, schedule != nullptr);
  ::EnableWindow(m_scheduleName, schedule != nullptr);
  ::EnableWindow(m_kind, schedule != nullptr);
  ::SetWindowTextW(m_resources, schedule ? ResourcesText(*schedule) : CString());
  ::SendMessageW(m_grid, GRIDM_SETSCHEDULE, 0, reinterpret_cast<LPARAM>(schedule));
  RECT client;
  GetClientRect(m_hWnd, &client);
  Layout(client.right, client.bottom);
  ShowRanges();
}

void GroupPane::ShowRanges() {
  MySchedule* schedule = Schedule();
  CString text;
  if (schedule) {
    const LRESULT date = ::SendMessageW(m_grid, GRIDM_GETDATE, 0, 0);
    if (date) {
      const int month = LOWORD(date), day = HIWORD(date);
      text = DateLabel(month, day) + L": " + DayRangesText(*schedule, day, month) + L"\r\n\r\n";
    }
    for (const CString& line : RangeLines(*schedule)) text += line + L"\r\n";
  }
  ::SetWindowTextW(m_ranges, text);
  const bool year = schedule && schedule->m_kind == 4;
  const bool dateOpen = ::SendMessageW(m_grid, GRIDM_GETDATE, 0, 0) != 0;
  ::ShowWindow(m_wholeYear, dateOpen ? SW_SHOW : SW_HIDE);
  ::SetWindowTextW(m_hint,
                 !schedule ? L"The group has no schedule: Add schedule makes one."
                 : year && !dateOpen
                     ? L"Click a date to open its day; the darker a date, the more of it is in service."
                     : L"Drag to put a range in service; right-drag or Ctrl+drag to take it out "
                       L"(keys: arrows, Shift, Enter, Delete).");
}

CString GroupPane::CopyDay() {
  MySchedule* schedule = Schedule();
  if (!schedule) return L"Copy day: select a group's schedule first";
  const std::vector<ScheduleDay> days = DaysOfKind(schedule->m_kind);
  int source = -1;
  if (schedule->m_kind == 2) {
    source = static_cast<int>(::SendMessageW(m_grid, GRIDM_GETCURSORROW, 0, 0));
  } else if (schedule->m_kind == 4) {
    const LRESULT date = ::SendMessageW(m_grid, GRIDM_GETDATE, 0, 0);
    for (int d = 0; date && d < static_cast<int>(days.size()); ++d)
      if (days[d].b == LOWORD(date) && days[d].a == HIWORD(date)) source = d;
    if (source < 0) return L"Copy day: open a date first (click it in the calendar), then copy its day";
  } else {
    return L"Copy day: a daily schedule has one day, there is no other day to copy it to";
  }
  if (source < 0 || source >= static_cast<int>(days.size()))
    return L"Copy day: put the grid's cursor on the day to copy first";
  CopyDayDialog dialog(this, days, source);
  if (dialog.DoModal() != IDOK) return CString();
  CopyDayRanges(*schedule, days[source], dialog.m_chosen);
  InvalidateRect(m_grid, nullptr, FALSE);
  ShowRanges();
  Changed(kRanges);
  CString text;
  text.Format(L"Copied the ranges of %s to %d day(s)",
              static_cast<const wchar_t*>(days[source].label), static_cast<int>(dialog.m_chosen.size()));
  return text;
}

void GroupPane::Changed(Change change) {
  if (onChanged && m_group) onChanged(m_group, change);
}

void GroupPane::UpdateScheduleLine() {
  MySchedule* schedule = Schedule();
  if (!schedule) return;
  const CString text = schedule->GetName() + L" (" + KindName(schedule->m_kind) + L")";
  ::SendMessageW(m_schedules, LB_DELETESTRING, m_schedule, 0);
  ::SendMessageW(m_schedules, LB_INSERTSTRING, m_schedule,
               reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(text)));
  ::SendMessageW(m_schedules, LB_SETCURSEL, m_schedule, 0);
}

void GroupPane::AddSchedule() {
  if (!m_group) return;
  MySchedule schedule(NewScheduleName(*m_group), 0);
  schedule.m_kind = 2;  // a week is what a new schedule is most often about
  m_group->AddSchedule(&schedule);
  FillScheduleList();
  SelectSchedule(static_cast<int>(::SendMessageW(m_schedules, LB_GETCOUNT, 0, 0)) - 1);
  Changed(kScheduleList);
}

void GroupPane::RemoveSchedule() {
  if (!m_group || m_schedule < 0) return;
  const int removed = m_schedule;
  ::SendMessageW(m_grid, GRIDM_SETSCHEDULE, 0, 0);
  m_group->RemoveSchedule(removed);
  FillScheduleList();
  SelectSchedule(std::max(0, removed - 1));
  Changed(kScheduleList);
}

bool GroupPane::OnCommand(int id, int code, HWND) {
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
      if (index < 0 || index > 2 || schedule->m_kind == kKinds[index]) return true;
      schedule->m_kind = kKinds[index];
      UpdateScheduleLine();
      SelectSchedule(m_schedule);
      Changed(kScheduleList);
      return true;
    }
    case kGridId:
      if (code == GRIDN_CHANGED) Changed(kRanges);
      if (code == GRIDN_CHANGED || code == GRIDN_VIEW) ShowRanges();
      return true;
    case kWholeYearId:
      if (code == BN_CLICKED) ::SendMessageW(m_grid, GRIDM_SHOWYEAR, 0, 0);
      return code == BN_CLICKED;
  }
  return false;
}
