// Reading a group's schedules from the store: what of it is exported (MyResGroup's own reading
// members are declared with the group).
#pragma once

#include "framework/cstring.h"
#include "iface/zenquil_export.h"

class MySchedule;
class ScScheduleSet;

// Appends to target->m_resources one resource per resource name of *set, in the set's order:
// name and key name the resource name, node name `node`, empty key lists. Walks the set's own
// resource-name cursor; reads nothing else. Null arguments do nothing.
ZENQUIL_API void ReadSetResources(ScScheduleSet* set, MySchedule* target, CString node);
