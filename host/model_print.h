// Printing of the model on the terminal: the tree below Root, the groups and their schedules,
// and resource lists.
#pragma once

#include "framework/cstring.h"

class MyResList;
class MySchedule;

// The text of `text`, for "%s".
inline const wchar_t* Text(const CString& text) { return static_cast<const wchar_t*>(text); }

// Root with its realms, nodes and components (and their capability answers), then every group
// of ResRoot with its schedules.
void PrintModel();

// One schedule: name, kind, resource count and its ranges in words (RangeLines).
void PrintSchedule(MySchedule& schedule);

// One schedule as its header line, then its grid as text (ScheduleTextGrid).
void PrintScheduleGrid(MySchedule& schedule);

// Each resource of `list` with its type's attribute identifiers and property key names.
void PrintResources(MyResList& list);
