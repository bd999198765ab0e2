// Reading a group's schedules from the system configuration: the schedule sets of the group on
// this node, each set's day maps through the day-map codec and its resource names as resource
// copies.

#include "iface/sysconfig.h"
#include "resources/my_resource.h"
#include "schedules/day_map_codec.h"
#include "schedules/my_res_group.h"
#include "schedules/group_store_read.h"
#include "tree/model_text.h"

namespace {

// ReadSetResources with the names shared through `texts`.
void ReadSetResourcesSharing(ScScheduleSet* set, MySchedule* target, const CString& node,
                             SharedTexts& texts) {
  if (set == nullptr || target == nullptr) return;
  MyResource resource;
  resource.m_nodeName = node;
  const int count = set->TotalResNameInSet();
  if (count <= 0) return;
  RWWString name = set->GetFirstResName();
  for (int i = 0; i < count; ++i) {
    const CString text = texts.Of(name);
    resource.SetName(text);
    resource.m_keyName = text;
    target->m_resources.AddTail(resource);
    name = set->GetNextResName();
  }
}

}  // namespace

void MyResGroup::ReadSchedules(ScSystem* system) {
  SharedTexts texts;
  ReadSchedules(system, texts);
}

void MyResGroup::ReadSchedules(ScSystem* system, SharedTexts& texts) {
  if (system == nullptr) return;
  hashTable* table = ReadNodeSchedules(system, texts);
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
  SharedTexts texts;
  return ReadNodeSchedules(system, texts);
}

hashTable* MyResGroup::ReadNodeSchedules(ScSystem* system, SharedTexts& texts) {
  const CString node = texts.Of(system->GetNodeName());
  hashTable* table = new hashTable(HASH_TABLE_SIZE);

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
      ReadSetResourcesSharing(set, static_cast<MySchedule*>(found), node, texts);
      continue;
    }
    MySchedule* schedule = new MySchedule(0);
    schedule->m_name = ToCString(setName);
    if (set->TotalIncSch() > 0) ReadScheduleDays(set->GetFirstIncSch(), schedule);
    ReadSetResourcesSharing(set, schedule, node, texts);
    if (!table->Add(schedule, setName.data())) delete schedule;
  }
  // The sets are the list's own; the list goes with this scope.
  sets.clear();
  return table;
}

void ReadSetResources(ScScheduleSet* set, MySchedule* target, CString node) {
  SharedTexts texts;
  ReadSetResourcesSharing(set, target, node, texts);
}
