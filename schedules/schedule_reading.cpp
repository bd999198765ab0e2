// Day maps into days and resource names into resource copies, for one schedule set.
#include "schedules/schedule_reading.h"

#include "iface/sysconfig.h"
#include "resources/my_resource.h"
#include "schedules/leap_year_walk.h"
#include "schedules/my_schedule.h"
#include "schedules/sc_text.h"

namespace {

// Kinds of schedule and the grid selectors (the b of a day's (a, b)) of daily and weekly days.
constexpr int kDaily = 1;
constexpr int kWeekly = 2;
constexpr int kYearly = 4;
constexpr int kDailyGrid = 256;
constexpr int kWeeklyGrid = 16;

// Minutes of one slot of a day map.
constexpr unsigned long kSlotMinutes = 5;
// Day maps a yearly view holds per month, one per day number whether or not the date exists.
constexpr int kMapsPerMonth = 31;

// Adds one five-minute range per set slot of `map` to the day (a, b) of `target`; the day's
// own merging joins neighbouring slots into one range.
void AddSetSlots(const ScDayMap& map, int a, int b, MySchedule* target) {
  for (int slot = 0; slot < SC_DAYMAP_SLOTS; ++slot) {
    if (map.iGet(slot) == 0) continue;
    unsigned long start = kSlotMinutes * static_cast<unsigned long>(slot);
    target->AddTime(a, b, start, start + kSlotMinutes);
  }
}

}  // namespace

void ReadScheduleDays(ScSchedule* schedule, MySchedule* target) {
  if (schedule == nullptr || target == nullptr) return;
  target->m_name = ToCString(schedule->GetSchName());
  ScView* view = schedule->GetView();
  const ScDayMap* maps = view->GetDayMap();
  const int count = maps != nullptr ? view->GetTotalDayMap() : 0;

  switch (view->GetViewType()) {
    case 1:
    case 2: {
      const int grid = view->GetViewType() == 1 ? kDailyGrid : kWeeklyGrid;
      target->m_kind = view->GetViewType() == 1 ? kDaily : kWeekly;
      for (int j = 0; j < count; ++j) AddSetSlots(maps[j], j, grid, target);
      break;
    }
    case 3:
    case 4:
    case 5:
    case 6:
      target->m_kind = kYearly;
      ForEachDateOf1992([&](int day, int month) {
        int index = (month - 1) * kMapsPerMonth + (day - 1);
        // A yearly view short of its 372 maps has no map for the later dates.
        if (index < count) AddSetSlots(maps[index], day, month, target);
      });
      break;
    default:
      // No such view is written by the system; it yields nothing rather than a guessed grid.
      break;
  }
}

void ReadSetResources(ScScheduleSet* set, MySchedule* target, CString node) {
  if (set == nullptr || target == nullptr) return;
  MyResource resource;
  resource.m_nodeName = node;
  const int count = set->TotalResNameInSet();
  if (count <= 0) return;
  RWWString name = set->GetFirstResName();
  for (int i = 0; i < count; ++i) {
    CString text = ToCString(name);
    resource.SetName(text);
    resource.m_keyName = text;
    target->m_resources.AddTail(resource);
    name = set->GetNextResName();
  }
}
