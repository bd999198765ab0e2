// Field-by-field equality of the model objects the library builds and those its anchors build,
// so that every case can show that both computed the same result.
#pragma once

#include "schedules/my_day.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"
#include "tree/my_res_root.h"

// Same boundaries, same count and the same free room.
bool SameDay(const MyDay& left, const MyDay& right);
// Same name, kind and resources, and the same days filed under the same keys in the same order.
bool SameSchedule(MySchedule& left, MySchedule& right);
// Same names, description, type, new mark, key tables (in filing order) and schedules.
bool SameGroup(MyResGroup& left, MyResGroup& right);
// The same groups in the same order.
bool SameGroups(MyResRoot& left, MyResRoot& right);
