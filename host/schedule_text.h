// Schedules as text rows: which slots of a day are in service, the range lines of a schedule,
// and a whole schedule drawn under a 24-hour ruler (the words are schedules/schedule_words.h).
#pragma once

#include <utility>
#include <vector>

#include "framework/cstring.h"
#include "schedules/schedule_words.h"

class MySchedule;

// Marks in `slots` which of the 288 five-minute slots of day (a, b) are in service, as the node
// store keeps them (see grid::SlotsOfRange); all false when the schedule has no such day.
void InServiceSlots(MySchedule& schedule, int a, int b, bool (&slots)[288]);
// How many of the day's 288 five-minute slots (a, b) has in service, counted as the node store
// keeps them (see grid::SlotsOfRange).
int SlotsInService(MySchedule& schedule, int a, int b);

// The ranges of day (a, b) as the window says them: "08:00–18:00, 20:00–22:00" (DayRangesText
// with an en dash between the times) or "out of service".
CString DayRangesWords(MySchedule& schedule, int a, int b);
// The ranges of a day read back from such a text: times "hh:mm" (to "24:00") in pairs joined by
// '-' or an en dash and separated by commas, or "out of service" for none; a label before ": "
// ("Monday: 08:00-12:00") is skipped. False, and `ranges` untouched, when the text is not that.
bool ParseDayRanges(const CString& text,
                    std::vector<std::pair<unsigned long, unsigned long>>* ranges);

// One line per day of `schedule`'s grid, "Monday: 08:00-12:00, 13:00-17:00"; a yearly schedule
// lists only the dates with time in service, then one line for every other date.
std::vector<CString> RangeLines(MySchedule& schedule);

// `schedule` drawn as text: a ruler of the 24 hours, then one row per day, a character per
// quarter hour: '#' all of it in service, '+' part of it, '.' none. A yearly schedule lists the
// dates with time in service and ends with a line for the rest.
std::vector<CString> ScheduleTextGrid(MySchedule& schedule);
