// The encoding of a schedule's days into a view of five-minute day maps, the inverse of
// reading a view into days.
#include "schedules/schedule_days_writer.h"

#include <vector>

#include "iface/sysconfig.h"
#include "schedules/leap_year_walk.h"
#include "schedules/my_schedule.h"

namespace {

constexpr unsigned long kMinutesPerSlot = 5;
constexpr int kDaysPerMonth = 31;

// How one kind of schedule is laid out in a view.
struct ViewLayout {
  int viewType;
  int mapCount;
  int selector;  // the b of the days (j, b) that map j holds; unused for yearly views
};

// The layouts of the three kinds. Any other kind has nothing that could be written: it keeps
// no day once the writer has dropped the stale ones, so its view is type 0 without maps.
ViewLayout LayoutOf(int kind) {
  switch (kind) {
    case 1:
      return {1, 1, 256};
    case 2:
      return {2, 7, 16};
    case 4:
      return {6, SC_YEARLY_DAYMAPS, 0};
    default:
      return {0, 0, 0};
  }
}

// Sets on `map` the slots of every range of day (a, b) of `schedule`.
void MarkDay(MySchedule& schedule, int a, int b, ScDayMap& map) {
  unsigned long start = 0;
  unsigned long end = 0;
  for (unsigned long range = 0; schedule.GetDayTime(a, b, range, &start, &end); ++range) {
    unsigned long last = end / kMinutesPerSlot;
    if (last > static_cast<unsigned long>(SC_DAYMAP_SLOTS)) last = SC_DAYMAP_SLOTS;
    for (unsigned long slot = start / kMinutesPerSlot; slot < last; ++slot) {
      map.Set(static_cast<int>(slot), 1);
    }
  }
}

}  // namespace

void WriteScheduleDays(MySchedule* schedule, ScSchedule* target) {
  if (!schedule || !target) return;
  target->SetSchName(schedule->m_name);
  const ViewLayout layout = LayoutOf(schedule->m_kind);
  ScView view;
  view.SetViewType(layout.viewType);
  // Day maps start with every slot clear.
  std::vector<ScDayMap> maps(static_cast<size_t>(layout.mapCount));
  if (layout.viewType == 6) {
    ForEachDateOf1992([&](int day, int month) {
      MarkDay(*schedule, day, month, maps[(month - 1) * kDaysPerMonth + (day - 1)]);
    });
  } else {
    for (int j = 0; j < layout.mapCount; ++j) MarkDay(*schedule, j, layout.selector, maps[j]);
  }
  view.SetDayMap(maps.data(), layout.mapCount);
  target->SetView(&view);
}
