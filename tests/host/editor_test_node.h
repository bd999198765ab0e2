// The node of the editor's tests: Varnel's General behind a plug-in, a plug-in whose library
// does not exist, two printers, and a daily, a weekly and a yearly group; and day maps as the
// node store writes them.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

class InstalledNode;

// Writes the node's ".res" and ".grp" files: plug-ins "Scheduler" (Varnel.dll, tag General;
// attribute 26 "Queue depth"; printers PRN-1 "First printer" and PRN-2 "Second printer") and
// "Lost plug-in" (a library that does not exist); groups "Day" (daily "Every day", 08:00-17:00),
// "Week" (weekly "Office", Monday 08:00-12:00) and "Year" (yearly "Holidays", 1 January all day
// and 24 December 00:00-12:00), each for PRN-1. False when a file cannot be written.
bool WriteEditorTestNode(const InstalledNode& node);

// A day map's 72 hexadecimal digits with the slots of `ranges` (minutes, end excluded) set.
std::string DayMapText(std::initializer_list<std::pair<int, int>> ranges);
