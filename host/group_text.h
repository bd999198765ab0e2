// The node's groups as text that goes in and out whole: the document `export` writes and
// `import` reads, and a schedule's days as range texts ("Mon-Fri 08:00-12:00, 13:00-17:00").
//
// The document (UTF-8 JSON, members in this order):
//   {"format": 1, "groups": [{"name", "description", "type", "attributes": [id text...],
//    "events": [id text...], "properties": [key...], "schedules": [{"name", "kind": "daily" |
//    "weekly" | "yearly", "resources": [key name...], "ranges": [range text...]}]}]}
// A range text is DAYS TIMES: DAYS is "Every day" (daily; may be left out), a weekday or a run
// of weekdays "Mon-Fri" (Monday first; "Mon" to "Sun" or the full names), or a date or run of
// dates "24 Dec" / "24 Dec-26 Dec" (of the leap year the yearly grid holds); TIMES is one or more
// "HH:MM-HH:MM" (00:00 to 24:00, on the node's five-minute grid) separated by commas. Days out
// of service are not listed. Ranges that overlap or touch are merged as the schedule merges them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class MyResGroup;
class MySchedule;

// The range texts of `schedule`: each run of neighbouring days with the same ranges as one text.
std::vector<std::wstring> ScheduleRangeTexts(MySchedule& schedule);

// One group as the document holds it.
nlohmann::ordered_json GroupDocumentJson(MyResGroup& group);

// The whole document of `groups`, in their order.
nlohmann::ordered_json GroupsDocument(const std::vector<MyResGroup*>& groups);

// Puts the days and times of the range text `text` in service in `schedule` (of its kind).
// Returns false with `problem` saying what is wrong ("unknown day \"Mnday\""), and then the
// schedule may hold part of the text.
bool AddRangeText(MySchedule& schedule, const std::wstring& text, std::wstring& problem);

// Reads a whole document. Returns true with one new group per entry (not marked new, without a
// stored name; resources on node `node`), or false with every problem found, each as
// "line N, field \"F\": what is wrong", and then `groups` is empty.
bool ReadGroupsDocument(const std::string& text, const std::wstring& node,
                        std::vector<std::unique_ptr<MyResGroup>>& groups,
                        std::vector<std::wstring>& problems);
