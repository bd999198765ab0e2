// The model as JSON, for scripts: the tree below Root, the groups with their schedules and
// ranges, and resource lists.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class hashTable;
class MyResGroup;
class MyResList;
class MySchedule;

// {"root": name, "realms": [{"name", "nodes": [{"name", "components": [{"name", "library" (as
// registered: no folder, no ".dll"),
// "tag", "bound", "dialog", "propertyFilter", "properties", "advanced", "resources"}]}]}],
// "groups": [GroupJson...]}.
nlohmann::json ModelJson();

// {"name", "storedName", "description", "type", "attributes": [id text...], "properties":
// [key...], "schedules": [ScheduleJson...]}.
nlohmann::json GroupJson(MyResGroup& group);

// {"name", "kind": "daily" | "weekly" | "yearly", "resources": [key name...], "days": [{"label",
// "ranges": [{"start", "end", "from", "to"}], and "weekday" (0 Sunday to 6 Saturday) for a
// weekly day, "month" (1 to 12) and "day" (of the month) for a yearly date}]}: every day of a
// daily or weekly grid, the dates of a yearly grid that have time in service. Minutes in "start" and "end", the same
// as "08:00" text in "from" and "to".
nlohmann::json ScheduleJson(MySchedule& schedule);

// The keys of a group's key table, in the table's order, as UTF-8.
std::vector<std::string> TableKeys(const hashTable& table);

// {"resources": [{"label", "key", "node", "attributes": [id text...], "events": [id text...],
// "properties": [key...]}]}.
nlohmann::json ResourcesJson(MyResList& list);
