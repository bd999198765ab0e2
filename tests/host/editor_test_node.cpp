// The editor tests' node, as node-store text.
#include "tests/host/editor_test_node.h"

#include <vector>

#include "tests/support/installed_node.h"

namespace {

// Varnel serves the plug-in; a second plug-in names a library that does not exist.
const char kPlugins[] = R"([
  {"name": "kvxScheduler", "label": "Scheduler",
   "packages": [{"library": "Varnel.dll", "tag": "General"}],
   "attributes": [{"id": 26, "key": "QueueDepth", "label": "Queue depth"}],
   "resourceTypes": [{"key": "Printer", "id": 10,
                      "attributes": [{"id": 26, "key": "QueueDepth", "label": "Queue depth"}],
                      "events": [{"id": 4097, "key": "JobFailed", "label": "Job failed"}],
                      "properties": [{"key": "Host", "values": ["printhost"]}]}],
   "resources": [{"key": "PRN-1", "type": "Printer", "label": "First printer"},
                 {"key": "PRN-2", "type": "Printer", "label": "Second printer"}]},
  {"name": "kvxLost", "label": "Lost plug-in",
   "packages": [{"library": "NoSuchComponentLibrary.dll", "tag": "Lost"}]}
])";

// Returns `count` quoted day maps joined by commas, without the enclosing brackets, which the
// caller adds. Each map starts out empty and is replaced by the entry of `set` with its index; of
// two entries with one index the later wins, and an index outside 0 to count - 1 is dropped
// silently.
std::string Maps(int count, const std::vector<std::pair<int, std::string>>& set) {
  std::string maps;
  for (int i = 0; i < count; ++i) {
    std::string map = DayMapText({});
    for (const auto& entry : set)
      if (entry.first == i) map = entry.second;
    maps += (i ? ", \"" : "\"") + map + "\"";
  }
  return maps;
}

// A daily group, a weekly one (Monday 08:00-12:00) and a yearly one (1 January all day, 24
// December 00:00-12:00).
std::string Groups() {
  const std::string daily = Maps(1, {{0, DayMapText({{480, 1020}})}});
  const std::string weekly = Maps(7, {{1, DayMapText({{480, 720}})}});
  // The year is twelve blocks of 31 maps whatever the month's length, hence 372, and a date's
  // index is (month - 1) * 31 + day - 1: 24 December is 11 * 31 + 23 = 364.
  const std::string yearly =
      Maps(372, {{0, DayMapText({{0, 1440}})}, {11 * 31 + 23, DayMapText({{0, 720}})}});
  // The names go into the JSON unescaped, so they must hold no quote or backslash.
  auto group = [](const char* name, const char* set, int view, const std::string& maps) {
    return std::string("{\"name\": \"") + name + "\", \"desc\": \"" + name +
           " group\", \"sets\": [{\"name\": \"" + set +
           "\", \"resources\": [\"PRN-1\"], \"schedules\": [{\"name\": \"" + set +
           "\", \"view\": {\"type\": " + std::to_string(view) + ", \"dayMaps\": [" + maps +
           "]}}]}]}";
  };
  return "[" + group("Day", "Every day", 1, daily) + ", " + group("Week", "Office", 2, weekly) +
         ", " + group("Year", "Holidays", 6, yearly) + "]";
}

}  // namespace

bool WriteEditorTestNode(const InstalledNode& node) {
  // When the first write fails, the groups are not written at all.
  return node.WriteRes(kPlugins) && node.WriteGroups(Groups());
}

std::string DayMapText(std::initializer_list<std::pair<int, int>> ranges) {
  std::vector<bool> slots(288, false);
  // The division drops odd minutes, so both ends should be multiples of five, and they must stay
  // within 0 to 1440 because the index is not checked. 480 to 1020 sets slots 96 to 203.
  for (const auto& range : ranges)
    for (int slot = range.first / 5; slot < range.second / 5; ++slot) slots[slot] = true;
  std::string text;
  for (int digit = 0; digit < 72; ++digit) {
    int value = 0;
    // The earliest slot of four is the highest bit. A range from 08:30 starts at slot 102, the
    // third slot of digit 25, which becomes 0011, or 3.
    for (int bit = 0; bit < 4; ++bit) value = value * 2 + (slots[digit * 4 + bit] ? 1 : 0);
    text += "0123456789abcdef"[value];
  }
  return text;
}
