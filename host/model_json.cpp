// The model's JSON, written from the exported containers as the text outline is.
#include "host/model_json.h"

#include "common/utf8_text.h"
#include "components/my_component.h"
#include "framework/clist.h"
#include "framework/cstring.h"
#include "host/schedule_text.h"
#include "resources/my_res_list.h"
#include "resources/my_resource.h"
#include "schedules/day_map_codec.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"
#include "tree/globals.h"
#include "tree/my_node.h"
#include "tree/my_realm.h"
#include "tree/my_res_root.h"
#include "tree/my_root.h"

using Json = nlohmann::json;

namespace {

// Turns the live model into JSON, either walking it from the globals Root and ResRoot or starting
// at a schedule, group or resource list that the caller passes. Each function builds the value for
// its own level and nests the values of the level below, so a group carries its schedules and a
// schedule its days. Containers are read by index from 0, or by position, until the accessor
// reports the end. The model holds wide strings, so its text is converted to UTF-8 on the way in.
std::string Utf8(const CString& text) { return zq::ToUtf8(static_cast<const wchar_t*>(text)); }

// GetNext returns the current element and moves `at` on, which becomes null after the tail.
// Starting from Json::array() makes an empty list come out as [] and not as null.
Json ListJson(CList<CString, CString&>& list) {
  Json items = Json::array();
  for (POSITION at = list.GetHeadPosition(); at;) items.push_back(Utf8(list.GetNext(at)));
  return items;
}

// A library as the installation registers it: its name without folder and ".dll", whether it
// came from the library table ("Varnel") or a plug-in's package ("Varnel.dll").
std::string RegisteredLibrary(const CString& path) {
  std::wstring name = static_cast<const wchar_t*>(path);
  const size_t slash = name.find_last_of(L"\\/");
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  // The comparison ignores case, and the length test keeps a file called just ".dll" from ending
  // up with an empty name. For "lib\Varnel.DLL" the folder is already gone, so 10 characters are
  // cut to the 6 of "Varnel".
  if (name.size() > 4 && _wcsicmp(name.c_str() + name.size() - 4, L".dll") == 0)
    name.resize(name.size() - 4);
  return zq::ToUtf8(name);
}

// The capability answers are compared with 0 so that scripts get true or false instead of a
// number.
Json ComponentJson(MyComponent& component) {
  return Json{{"name", Utf8(component.GetName())},
              {"library", RegisteredLibrary(component.m_libraryPath)},
              {"tag", Utf8(component.m_libraryTag)},
              {"bound", component.isValid() != 0},
              {"dialog", component.hasDialog() != 0},
              {"propertyFilter", component.hasPropFilter() != 0},
              {"properties", component.hasProperties() != 0},
              {"advanced", component.hasAdvanced() != 0},
              {"resources", component.hasResources() != 0}};
}

}  // namespace

// A null cursor starts the walk, and GetNext moves it on until it returns false. The value has to
// be received but is dropped, as only the keys are wanted.
std::vector<std::string> TableKeys(const hashTable& table) {
  std::vector<std::string> keys;
  void* cursor = nullptr;
  CString key;
  void* value = nullptr;
  while (table.GetNext(cursor, key, value)) keys.push_back(Utf8(key));
  return keys;
}

Json ScheduleJson(MySchedule& schedule) {
  Json resources = Json::array();
  for (POSITION at = schedule.m_resources.GetHeadPosition(); at;)
    resources.push_back(Utf8(schedule.m_resources.GetNext(at).m_keyName));
  Json days = Json::array();
  for (const ScheduleDay& day : DaysOfKind(schedule.m_kind)) {
    Json ranges = Json::array();
    unsigned long start = 0, end = 0;
    // GetDayTime delivers the day's ranges by rising index and returns false past the last one. A
    // range from 480 to 1080 is written with those minutes and also as "08:00" and "18:00".
    for (unsigned long i = 0; schedule.GetDayTime(day.a, day.b, i, &start, &end); ++i)
      ranges.push_back({{"start", start}, {"end", end}, {"from", Utf8(TimeText(start))},
                        {"to", Utf8(TimeText(end))}});
    // A daily or weekly day without ranges stays in the output with an empty array; only yearly
    // dates are dropped, which keeps a year from filling the result with empty entries.
    if (schedule.m_kind == kScheduleYearly && ranges.empty()) continue;
    Json entry{{"label", Utf8(day.label)}, {"ranges", ranges}};
    // Where the day is, in words a script can use instead of the grid's own address.
    if (schedule.m_kind == kScheduleWeekly) entry["weekday"] = day.a;
    // For a yearly date `a` is the day of the month and `b` the month, so 24 December has a = 24
    // and b = 12. Swapping them would still give plausible numbers for the first twelve days of a
    // month.
    if (schedule.m_kind == kScheduleYearly) {
      entry["month"] = day.b;
      entry["day"] = day.a;
    }
    days.push_back(entry);
  }
  return Json{{"name", Utf8(schedule.GetName())},
              {"kind", Utf8(KindName(schedule.m_kind))},
              {"resources", resources},
              {"days", days}};
}

// GetSchedule tells by its return value whether index `s` exists and hands the schedule over
// through the pointer, unlike the accessors in ModelJson, which return null at the end.
Json GroupJson(MyResGroup& group) {
  CString description;
  group.GetDescription(&description);
  Json schedules = Json::array();
  MySchedule* schedule = nullptr;
  for (int s = 0; group.GetSchedule(s, &schedule); ++s) schedules.push_back(ScheduleJson(*schedule));
  return Json{{"name", Utf8(group.GetName())},
              {"storedName", Utf8(group.GetOrigName())},
              {"description", Utf8(description)},
              {"type", group.m_groupType},
              {"attributes", TableKeys(group.m_attributes)},
              {"properties", TableKeys(group.m_properties)},
              {"schedules", schedules}};
}

Json ModelJson() {
  Json realms = Json::array();
  for (int r = 0; MyRealm* realm = Root.GetRealm(r); ++r) {
    Json nodes = Json::array();
    for (int n = 0; MyNode* node = realm->GetNode(n); ++n) {
      Json components = Json::array();
      for (int c = 0; MyComponent* component = node->GetComponent(c); ++c)
        components.push_back(ComponentJson(*component));
      // Each inner list is a string followed by a value, so the JSON library makes an object with
      // two members out of them and not nested arrays.
      nodes.push_back({{"name", Utf8(node->GetName())}, {"components", components}});
    }
    realms.push_back({{"name", Utf8(realm->GetName())}, {"nodes", nodes}});
  }
  Json groups = Json::array();
  for (int g = 0; MyResGroup* group = ResRoot.GetResGroup(g); ++g) groups.push_back(GroupJson(*group));
  return Json{{"root", Utf8(Root.GetName())}, {"realms", realms}, {"groups", groups}};
}

// A resource keeps its identifiers in lists, hence ListJson here where a group's hash tables need
// TableKeys.
Json ResourcesJson(MyResList& list) {
  Json resources = Json::array();
  for (int i = 0; MyResource* resource = list.GetResource(i); ++i)
    resources.push_back({{"label", Utf8(resource->GetName())},
                         {"key", Utf8(resource->m_keyName)},
                         {"node", Utf8(resource->m_nodeName)},
                         {"attributes", ListJson(resource->m_attributes)},
                         {"events", ListJson(resource->m_events)},
                         {"properties", ListJson(resource->m_properties)}});
  return Json{{"resources", resources}};
}
