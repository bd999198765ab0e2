// Reading a node's stored groups back through a freshly loaded system configuration.
#include "tests/schedules/stored_group.h"

#include "iface/sysconfig.h"
#include "tests/schedules/day_map_runs.h"
#include "tests/support/store_text.h"

using storetest::Ids;
using storetest::Text;

namespace {

// Copies one schedule set into plain values, so the result keeps no pointer to the set or its
// schedule. Only the first included schedule is described; a set without one keeps the empty
// schedule name and the -1 view type and day-map count.
StoredSet ReadSet(ScScheduleSet& set) {
  StoredSet stored;
  stored.name = Text(set.GetSetName());
  const int names = set.TotalResNameInSet();
  for (int i = 0; i < names; ++i) {
    // The names come from a cursor: the first call starts it and each later call moves it on, so
    // three names take one first and two next calls.
    stored.resources.push_back(Text(i == 0 ? set.GetFirstResName() : set.GetNextResName()));
  }
  stored.schedules = set.TotalIncSch();
  if (ScSchedule* schedule = set.GetFirstIncSch()) {
    stored.scheduleName = Text(schedule->GetSchName());
    ScView* view = schedule->GetView();
    stored.viewType = view->GetViewType();
    stored.dayMaps = view->GetTotalDayMap();
    stored.runs = SetRuns(*view);
  }
  return stored;
}

}  // namespace

StoredGroup ReadStoredGroup(const wchar_t* node, const std::wstring& name) {
  StoredGroup stored;
  ScSystem system(1, 1, 1, 1, node, nullptr);
  // A failed load returns with found still false, which the caller cannot tell from an absent
  // name.
  if (system.LoadGroups(1, 1, nullptr, nullptr) != SC_OK) return stored;
  for (ScGroup* group = system.GetFirstGroup(); group; group = system.GetNextGroup()) {
    if (Text(group->GetGroupName()) != name) continue;
    stored.found = true;
    stored.description = Text(group->GetDesc());
    stored.type = group->GetGroupType();
    RWOrdered list;
    group->GetAttributes(list);
    stored.attributes = Ids(list);
    // Ids has already taken the values, so the objects can go; emptying the list also keeps the
    // attributes out of the events read into it next.
    list.clearAndDestroy();
    group->GetEvents(list);
    stored.events = Ids(list);
    list.clearAndDestroy();
    group->GetProperties(list);
    for (size_t i = 0; i < list.entries(); ++i) {
      auto* property = static_cast<ScProperties*>(list[i]);
      std::vector<std::wstring> values;
      const RWOrdered& held = property->GetValues();
      for (size_t v = 0; v < held.entries(); ++v) {
        values.push_back(Text(*static_cast<CollectableWString*>(held[v])));
      }
      stored.properties.emplace_back(Text(property->GetKeyname()), values);
    }
    list.clearAndDestroy();
    ScGroupSchSetList sets;
    system.GetGroupSet(name.c_str(), sets);
    RWOrdered all;
    sets.GetAllSchSets(all);  // the list's own sets: not destroyed here
    for (size_t i = 0; i < all.entries(); ++i) {
      stored.sets.push_back(ReadSet(*static_cast<ScScheduleSet*>(all[i])));
    }
    break;
  }
  return stored;
}

std::vector<std::wstring> StoredGroupNames(const wchar_t* node) {
  ScSystem system(1, 1, 1, 1, node, nullptr);
  // A failed load gives the same empty list as a node without groups.
  if (system.LoadGroups(1, 1, nullptr, nullptr) != SC_OK) return {};
  return storetest::GroupNames(system);
}
