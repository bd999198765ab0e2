// GroupPane: a resource group's name, description and schedules, with the schedule grid that
// edits the selected schedule.
#pragma once

#include <functional>

#include "host/gui/gui_resource_ids.h"
#include "host/gui/pane.h"

class MyResGroup;
class MySchedule;

class GroupPane : public Pane {
 public:
  // Control ids, for the tests that drive the pane.
  static constexpr int kNameId = IDC_GROUP_NAME;
  static constexpr int kDescriptionId = IDC_GROUP_DESCRIPTION;
  static constexpr int kSchedulesId = IDC_GROUP_SCHEDULES;  // the list of the group's schedules
  static constexpr int kAddScheduleId = IDC_GROUP_ADD_SCHEDULE;
  static constexpr int kRemoveScheduleId = IDC_GROUP_REMOVE_SCHEDULE;
  static constexpr int kScheduleNameId = IDC_GROUP_SCHEDULE_NAME;
  static constexpr int kKindId = IDC_GROUP_KIND;             // daily, weekly or yearly
  static constexpr int kGridId = IDC_GROUP_GRID;             // the schedule grid
  static constexpr int kRangesId = IDC_GROUP_RANGES;  // the ranges as text, beside or below it
  static constexpr int kWholeYearId = IDC_GROUP_WHOLE_YEAR;  // back from a date's row
  static constexpr int kResourcesId = IDC_GROUP_RESOURCES;
  static constexpr int kHintId = IDC_GROUP_HINT;  // what the grid takes, or why a paste did nothing

  GroupPane();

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
  void OnCreated() override;
  void Layout(int width, int height) override;
  bool OnControl(int id, int code, HWND control) override;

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
  HWND m_name = nullptr, m_description = nullptr, m_schedules = nullptr, m_remove = nullptr,
       m_scheduleName = nullptr, m_kind = nullptr, m_hint = nullptr, m_wholeYear = nullptr,
       m_grid = nullptr, m_ranges = nullptr, m_resources = nullptr;
  int m_rangesMinWidth = 0;  // a line of two ranges on a weekday, unbroken
};
