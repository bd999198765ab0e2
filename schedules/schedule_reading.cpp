// Resource names into resource copies, for one schedule set.
#include "schedules/schedule_reading.h"

#include "iface/sysconfig.h"
#include "resources/my_resource.h"
#include "schedules/my_schedule.h"
#include "schedules/sc_text.h"

// Fills one resource object again for each name of the set and appends it to the target's list.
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
    // The last pass also steps the cursor beyond the final name; that result is never used.
    name = set->GetNextResName();
  }
}
