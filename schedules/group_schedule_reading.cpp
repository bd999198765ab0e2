// MyResGroup: the group's schedules read from its schedule sets in the system configuration.
#include <new>

#include "iface/sysconfig.h"
#include "schedules/day_map_codec.h"
#include "schedules/my_res_group.h"
#include "schedules/sc_text.h"
#include "schedules/schedule_reading.h"

namespace {
// Every table of the system is created with this size.
constexpr int kTableSize = 31;

}  // namespace

void MyResGroup::ReadSchedules(ScSystem* system) {
  if (system == nullptr) return;
  hashTable* table = ReadNodeSchedules(system);
  if (table == nullptr) return;
  void* cursor = nullptr;
  CString setName;
  void* value = nullptr;
  while (table->GetNext(cursor, setName, value)) {
    MySchedule* schedule = static_cast<MySchedule*>(value);
    TakeSchedule(*schedule);
    delete schedule;
  }
  delete table;
}

void MyResGroup::TakeSchedule(MySchedule& schedule) {
  MySchedule empty(0);
  MySchedule& taken = m_schedules.GetAt(m_schedules.AddTail(empty));
  taken.m_kind = schedule.m_kind;
  taken.m_name = schedule.m_name;
  for (POSITION pos = schedule.m_resources.GetHeadPosition(); pos != nullptr;) {
    taken.m_resources.AddTail(schedule.m_resources.GetNext(pos));
  }
  // The days themselves change hands, filed as they were. Read days hold exactly their
  // boundaries, as the copies that appending a copy of the schedule would make.
  taken.m_days = schedule.m_days;
  schedule.m_days.Clear();
}

hashTable* MyResGroup::ReadNodeSchedules(ScSystem* system) {
  const CString node = ToCString(system->GetNodeName());
  hashTable* table = new (std::nothrow) hashTable(kTableSize);
  if (table == nullptr) return nullptr;

  // An unknown group leaves the list empty; the group then simply has no schedules.
  ScGroupSchSetList setList;
  system->GetGroupSet(GetName(), setList);
  RWOrdered sets;
  setList.GetAllSchSets(sets);

  for (size_t i = 0; i < sets.entries(); ++i) {
    ScScheduleSet* set = static_cast<ScScheduleSet*>(sets[i]);
    const RWWString setName = set->GetSetName();
    void* found = nullptr;
    if (table->Find(setName.data(), found)) {
      // A further set of a known name adds its resources only; its days are not read.
      ReadSetResources(set, static_cast<MySchedule*>(found), node);
      continue;
    }
    MySchedule* schedule = new (std::nothrow) MySchedule(0);
    if (schedule == nullptr) continue;
    schedule->m_name = ToCString(setName);
    if (set->TotalIncSch() > 0) ReadScheduleDays(set->GetFirstIncSch(), schedule);
    ReadSetResources(set, schedule, node);
    if (!table->Add(schedule, setName.data())) delete schedule;
  }
  // The sets are the list's own; the list goes with this scope.
  sets.clear();
  return table;
}
