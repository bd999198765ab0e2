// Parse-then-build of a node's groups for the group-loading anchor.
#include "bench/lean_groups.h"

#include <windows.h>

#include <nlohmann/json.hpp>

#include "bench/file_io.h"
#include "bench/lean_days.h"
#include "schedules/my_res_group.h"

using Json = nlohmann::json;

namespace {

// Builds groups from a parsed document in the order it stores them, which matters because key
// tables and lists are later compared in filing order. LeanLoadGroups fills each group and then
// hands it to the root; BuildSet adds one schedule per set, and BuildDays files that schedule's
// days. Text passes through Wide, which measures the UTF-8 first and then converts it.
CString Wide(const Json& text) {
  const std::string& utf8 = text.get_ref<const std::string&>();
  // MultiByteToWideChar treats a zero length as an error, so empty text returns early.
  if (utf8.empty()) return CString();
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                         nullptr, 0);
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], length);
  return CString(wide.c_str(), length);
}

// An identifier as the library keys it: lower-case hexadecimal, a negative one as 16 digits.
void FileHexKeys(const Json& ids, hashTable& keys) {
  for (const Json& id : ids) {
    unsigned long long value = static_cast<unsigned long long>(id.get<long long>());
    wchar_t text[17];
    wchar_t* at = text + 16;
    *at = L'\0';
    // Digits are written backwards from the terminator, and the loop runs at least once so that 0
    // gives "0". 255 gives "ff", and -1, cast to unsigned, fills all 16 places with f.
    do {
      *--at = L"0123456789abcdef"[value & 15];
      value >>= 4;
    } while (value);
    keys.Add(nullptr, at);
  }
}

void BuildDays(const Json& view, MySchedule& schedule) {
  const int type = view["type"].get<int>();
  const Json& maps = view["dayMaps"];
  auto digits = [&](size_t map) -> const std::string& { return maps[map].get_ref<const std::string&>(); };
  if (type >= 3 && type <= 6) {
    schedule.m_kind = kLeanYearly;
    // Each month takes 31 map indices, so 29 February reads map 59 and 1 March map 62; 60 and 61
    // are passed over. The maps must reach index 371, 31 December.
    ForEachLeanDate([&](int day, int month, int map) {
      if (MyDay* built = LeanDayFromDigits(digits(map))) LeanFileDay(schedule, day, month, built);
    });
    return;
  }
  schedule.m_kind = type == 1 ? kLeanDaily : kLeanWeekly;
  const int grid = type == 1 ? kLeanDailyGrid : kLeanWeeklyGrid;
  for (size_t j = 0; j < maps.size(); ++j) {
    if (MyDay* built = LeanDayFromDigits(digits(j))) LeanFileDay(schedule, static_cast<int>(j), grid, built);
  }
}

void BuildSet(const Json& set, const CString& node, MyResGroup& group) {
  MySchedule empty(0);
  // The empty schedule goes into the list first and is filled through the reference to the list's
  // own element.
  MySchedule& schedule = group.m_schedules.GetAt(group.m_schedules.AddTail(empty));
  schedule.m_name = Wide(set["name"]);
  const Json& schedules = set["schedules"];
  // The first schedule's name replaces the set's, and only that schedule's view gives days.
  // Without one, the set's name stays and no day is filed.
  if (!schedules.empty()) {
    schedule.m_name = Wide(schedules[0]["name"]);
    BuildDays(schedules[0]["view"], schedule);
  }
  MyResource resource;
  resource.m_nodeName = node;
  for (const Json& name : set["resources"]) {
    const CString text = Wide(name);
    resource.SetName(text);
    resource.m_keyName = text;
    schedule.m_resources.AddTail(resource);
  }
}

}  // namespace

bool LeanLoadGroups(const std::wstring& path, const CString& node, MyResRoot& root) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  // Without exceptions, a syntax error gives a discarded value, so false is returned before the
  // root is touched.
  const Json doc = Json::parse(bytes, nullptr, false);
  if (doc.is_discarded()) return false;
  for (const Json& stored : doc["groups"]) {
    auto* group = new MyResGroup;
    const CString name = Wide(stored["name"]);
    group->SetName(name);
    group->SetOrigName(name);
    group->m_groupType = stored["type"].get<int>();
    group->m_description = Wide(stored["desc"]);
    FileHexKeys(stored["attributes"], group->m_attributes);
    for (const Json& property : stored["properties"]) {
      group->m_properties.Add(nullptr, Wide(property["key"]));
    }
    FileHexKeys(stored["events"], group->m_events);
    for (const Json& set : stored["sets"]) BuildSet(set, node, *group);
    root.AddResGroup(group);
  }
  return true;
}
