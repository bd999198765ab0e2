// GroupPane: a resource group's name, description and schedules, with the schedule grid that
// edits the selected schedule.
#pragma once

#include <functional>

#include "host/gui/pane.h"

class MyResGroup;
class MySchedule;

class GroupPane : public Pane {
 public:
  // Control ids, for the tests that drive the pane.
  static constexpr int kNameId = 150;
  static constexpr int kDescriptionId = 151;
  static constexpr int kSchedulesId = 152;      // the list of the group's schedules
  static constexpr int kAddScheduleId = 153;
  static constexpr int kRemoveScheduleId = 154;
  static constexpr int kScheduleNameId = 155;
  static constexpr int kKindId = 156;           // daily, weekly or yearly
  static constexpr int kGridId = 157;           // the schedule grid
  static constexpr int kRangesId = 158;         // the ranges as text, beside the grid
  static constexpr int kWholeYearId = 159;      // back from a date's row to the calendar
  static constexpr int kResourcesId = 160;

  // What a change touched, so that the main window knows what to show afresh.
  enum Change {
    kGroupFields,   // the group's name or description
    kScheduleList,  // a schedule added, removed, renamed or of another kind
    kRanges,        // ranges of a schedule put in or out of service
  };
  // Called after every change the user makes to the group shown.
  std::function<void(MyResGroup* group, Change change)> onChanged;

  // Shows `group` (null: nothing) with schedule `schedule` selected in the list and the grid
  // (the first when out of range).
  void Show(MyResGroup* group, int schedule);
  MyResGroup* Group() const { return m_group; }
  // The index of the schedule in the grid, -1 when the group has none.
  int ScheduleIndex() const { return m_schedule; }
  // Edit > Copy day to...: asks which days get the ranges of the day under the grid's cursor (a
  // weekly schedule's day, or the date whose row is open) and copies them, as one change.
  // Answers the words for the status bar: what was copied, why nothing can be, or an empty
  // text when the user cancelled.
  CString CopyDay();

 protected:
  void CreateControls() override;
  void Layout(int width, int height) override;
  bool OnCommand(int id, int code, HWND control) override;

 private:
  // Shows schedule `index` of the group in the list, its fields and the grid.
  void SelectSchedule(int index);
  void FillScheduleList();
  void ShowRanges();
  void Changed(Change change);
  // Shows the selected schedule's name and kind in its line of the list afresh.
  void UpdateScheduleLine();
  void AddSchedule();
  void RemoveSchedule();
  MySchedule* Schedule() const;

  MyResGroup* m_group = nullptr;
  int m_schedule = -1;
  bool m_filling = false;  // set while the pane fills its own fields: no change to report
  HWND m_nameLabel = nullptr, m_name = nullptr, m_descriptionLabel = nullptr,
       m_description = nullptr, m_schedulesLabel = nullptr, m_schedules = nullptr,
       m_add = nullptr, m_remove = nullptr, m_scheduleNameLabel = nullptr,
       m_scheduleName = nullptr, m_kindLabel = nullptr, m_kind = nullptr, m_hint = nullptr,
       m_wholeYear = nullptr, m_grid = nullptr, m_ranges = nullptr, m_resources = nullptr;
};
