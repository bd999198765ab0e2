// The items of a node's files in words.
#include "backup/node_records.h"

#include <algorithm>

#include "iface/sysconfig.h"
#include "resources/my_resource.h"
#include "schedules/day_map_codec.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"
#include "schedules/schedule_words.h"
#include "tree/model_text.h"
#include "tree/my_res_root.h"

namespace {

// Turns a loaded system configuration into lists of DiffRecord, each a type, a name and ordered
// text fields, so that two configurations can be compared as text. ResourceRecords walks the
// plug-ins and then the cores, GroupRecords the groups with their schedules, and SettingRecords
// the pairs of name and value; the helpers before them word numbers, flags, lists and tables. The
// lists that the configuration fills are emptied with clearAndDestroy once their texts are copied,
// so one list can serve several queries in turn.
CString Number(long long value) {
  CString text;
  text.Format(L"%I64d", value);
  return text;
}

CString YesNo(long long value) { return value ? L"yes" : L"no"; }

// Takes `parts` by value, so sorting leaves the caller's vector alone. The parts b and a give "a,
// b" when sorted and "b, a" when not. No parts give "(none)", the default `absent` text of
// RecordField, so an empty list compares equal to a field the other side lacks.
CString Joined(std::vector<CString> parts, bool sort) {
  if (sort) std::sort(parts.begin(), parts.end());
  CString text;
  for (const CString& part : parts) text += (text.IsEmpty() ? L"" : L", ") + part;
  return text.IsEmpty() ? CString(L"(none)") : text;
}

void AddField(DiffRecord& record, const CString& name, const CString& text) {
  record.fields.push_back(RecordField{name, text});
}

// "26 key \"label\"" for each ScAttributes or ScEvents of `list`, which is destroyed.
template <class Description>
CString Descriptions(RWOrdered& list, CollectableInt64 (Description::*id)()) {
  std::vector<CString> parts;
  for (size_t i = 0; i < list.entries(); ++i) {
    // The list holds untyped collectables, so Description must be the class that the caller's
    // query filled it with. `id` is passed in because the two classes name their id getter
    // differently.
    auto* item = static_cast<Description*>(list[i]);
    parts.push_back(Number((item->*id)().value()) + L" " + ToCString(item->GetKeyname()) + L" \"" +
                    ToCString(item->GetLabel()) + L"\"");
  }
  list.clearAndDestroy();
  return Joined(parts, false);
}

// "key = a | b" for each ScProperties of `list`, which is destroyed.
CString Properties(RWOrdered& list) {
  std::vector<CString> parts;
  for (size_t i = 0; i < list.entries(); ++i) {
    auto* property = static_cast<ScProperties*>(list[i]);
    CString text = ToCString(property->GetKeyname()) + L" =";
    const RWOrdered& values = property->GetValues();
    for (size_t v = 0; v < values.entries(); ++v) {
      // The first value follows the equals sign after a space, the later ones after a bar. A
      // property without values ends at the equals sign.
      text += (v == 0 ? L" " : L" | ") + ToCString(*static_cast<CollectableWString*>(values[v]));
    }
    parts.push_back(text);
  }
  list.clearAndDestroy();
  return Joined(parts, false);
}

// `core` only picks the type word. Records are matched on type and name, so a core and a plug-in
// of the same name remain two items.
DiffRecord PluginRecord(ScPlugin& plugin, bool core) {
  DiffRecord record{core ? L"core" : L"plug-in", plugin.GetPluginName(), {}};
  AddField(record, L"label", ToCString(plugin.GetLabel()));
  AddField(record, L"settings key", ToCString(plugin.GetPluginPath()));
  AddField(record, L"detail", Number(plugin.GetDetailExp()));
  AddField(record, L"detail data source", ToCString(plugin.GetDetailDSN()));
  AddField(record, L"domain", ToCString(plugin.GetDomainIdAsStr()));
  ScSubsystems* subsystem = plugin.GetCurrentSS();
  // Without a current subsystem the field is still added, with an empty text, so the records of
  // plug-ins and cores have the same field names in the same order.
  AddField(record, L"subsystem", subsystem ? ToCString(subsystem->GetName()) : CString());
  ScSSTypes* subsystemType = plugin.GetCurrentSST();
  AddField(record, L"subsystem type",
           subsystemType ? ToCString(subsystemType->GetName()) : CString());
  AddField(record, L"enabled", YesNo(plugin.IsSSEnabled()));

  // The first package names the component that edits the plug-in.
  RWOrdered list;
  plugin.GetSWPackages(list);
  std::vector<CString> packages;
  for (size_t i = 0; i < list.entries(); ++i) {
    auto* package = static_cast<ScSWPackage*>(list[i]);
    packages.push_back(ToCString(package->GetLibFileName()) + L" (" + ToCString(package->GetTag()) +
                       L")");
  }
  list.clearAndDestroy();
  AddField(record, L"component", packages.empty() ? CString(L"(none)") : packages.front());
  // Not sorted, because the first place has a meaning: if packages A and B swap places, both
  // "component" and "packages" show a change.
  AddField(record, L"packages", Joined(packages, false));
  plugin.GetAttributes(list);
  AddField(record, L"attributes", Descriptions<ScAttributes>(list, &ScAttributes::GetAttribid));
  AddField(record, L"events", Number(plugin.GetNumOfEvents()));
  AddField(record, L"library classes", Number(plugin.GetNumOfLibraryClass()));
  return record;
}

// `owner` is the plug-in's name. It goes before the key so that a key K used by plug-ins P1 and P2
// gives two items, P1\K and P2\K. The one list serves three queries, and Descriptions or
// Properties empties it after each.
DiffRecord TypeRecord(const CString& owner, ScResourceTypes& type) {
  DiffRecord record{L"resource type", owner + L"\\" + ToCString(type.GetKeyname()), {}};
  AddField(record, L"id", Number(type.GetRestypeid()));
  AddField(record, L"log alert category", ToCString(type.GetLogAlertCategory()));
  RWOrdered list;
  type.GetAttributeInType(list);
  AddField(record, L"attributes", Descriptions<ScAttributes>(list, &ScAttributes::GetAttribid));
  type.GetEventsInType(list);
  AddField(record, L"events", Descriptions<ScEvents>(list, &ScEvents::GetEventid));
  type.GetPropertiesInType(list);
  AddField(record, L"properties", Properties(list));
  return record;
}

// Named like a resource type, with the owner first; the differing type word keeps a resource and a
// resource type with the same key apart.
DiffRecord ResourceRecord(const CString& owner, ScResources& resource) {
  DiffRecord record{L"resource", owner + L"\\" + ToCString(resource.GetKeyname()), {}};
  AddField(record, L"label", ToCString(resource.GetLabel()));
  AddField(record, L"type", ToCString(resource.GetResType()));
  AddField(record, L"type id", Number(resource.GetiResType()));
  AddField(record, L"number", Number(resource.GetResNum()));
  AddField(record, L"disabled", YesNo(resource.GetDisabled()));
  AddField(record, L"downed", YesNo(resource.GetDowned()));
  AddField(record, L"downed reason", ToCString(resource.GetDownedReason()));
  AddField(record, L"default", YesNo(resource.GetDefault()));
  AddField(record, L"log file", ToCString(resource.GetLogFileName()));
  AddField(record, L"execution style", ToCString(resource.GetResExecStyle()));
  return record;
}

// Appends the plug-in's own record, then its resource types, then its resources. CompareRecords
// keeps the order of the newer list, so additions and changes come out grouped by plug-in. The
// types are destroyed before the list is filled with resources, since the second loop casts its
// items to another class.
void AddPlugin(ScPlugin& plugin, bool core, std::vector<DiffRecord>& records) {
  records.push_back(PluginRecord(plugin, core));
  const CString owner = plugin.GetPluginName();
  RWOrdered list;
  plugin.GetResourceTypes(list);
  for (size_t i = 0; i < list.entries(); ++i) {
    records.push_back(TypeRecord(owner, *static_cast<ScResourceTypes*>(list[i])));
  }
  list.clearAndDestroy();
  plugin.GetResources(list);
  for (size_t i = 0; i < list.entries(); ++i) {
    records.push_back(ResourceRecord(owner, *static_cast<ScResources*>(list[i])));
  }
  list.clearAndDestroy();
}

// The keys of a table of keys (every value null), sorted: the store keeps no order for them.
CString Keys(const hashTable& table) {
  std::vector<CString> keys;
  void* cursor = nullptr;
  CString key;
  void* value = nullptr;
  while (table.GetNext(cursor, key, value)) keys.push_back(key);
  return Joined(keys, true);
}

// All schedules of a group share one field list, and fields are looked up by name, so each field
// name holds the schedule's name. The day fields hold the kind as well: after a change from weekly
// to yearly, no weekday is compared with a date.
void AddScheduleFields(MySchedule& schedule, DiffRecord& record) {
  const CString name = schedule.GetName();
  const CString kind = KindName(schedule.m_kind);
  AddField(record, L"schedule " + name, kind);
  std::vector<CString> resources;
  for (POSITION pos = schedule.m_resources.GetHeadPosition(); pos != nullptr;) {
    resources.push_back(schedule.m_resources.GetNext(pos).m_keyName);
  }
  AddField(record, L"schedule " + name + L", resources", Joined(resources, false));
  for (const ScheduleDay& day : DaysOfKind(schedule.m_kind)) {
    const CString ranges = DayRangesText(schedule, day.a, day.b);
    // A year of idle dates would bury the ones that matter: a date only one side has in
    // service is compared with "out of service".
    RecordField field{name + L", " + kind + L", " + day.label, ranges, L"out of service"};
    // This relies on DayRangesText wording an idle day exactly as `absent` does. Idle days of the
    // other kinds stay in the record.
    if (schedule.m_kind == kScheduleYearly && ranges == field.absent) continue;
    record.fields.push_back(field);
  }
}

// The group's name is kept out of the fields. Two groups that differ only in their own name thus
// have equal fields, which is what CompareRecords needs to report a rename.
DiffRecord GroupRecord(MyResGroup& group) {
  DiffRecord record{L"group", group.GetName(), {}};
  CString description;
  group.GetDescription(&description);
  AddField(record, L"description", description);
  AddField(record, L"type", Number(group.m_groupType));
  AddField(record, L"attributes", Keys(group.m_attributes));
  AddField(record, L"events", Keys(group.m_events));
  AddField(record, L"properties", Keys(group.m_properties));
  MySchedule* schedule = nullptr;
  for (int s = 0; group.GetSchedule(s, &schedule); ++s) AddScheduleFields(*schedule, record);
  return record;
}

}  // namespace

// GetNextPlugin and GetNextCore take no cursor, so the position of each walk is kept by `system`;
// a second walk of the same kind must not start inside the loop.
std::vector<DiffRecord> ResourceRecords(ScSystem& system) {
  std::vector<DiffRecord> records;
  for (ScPlugin* plugin = system.GetFirstPlugin(); plugin; plugin = system.GetNextPlugin()) {
    AddPlugin(*plugin, false, records);
  }
  for (ScPlugin* core = system.GetFirstCore(); core; core = system.GetNextCore()) {
    AddPlugin(*core, true, records);
  }
  return records;
}

// The records hold the texts themselves, so they stay usable after `groups` is destroyed on
// return.
std::vector<DiffRecord> GroupRecords(ScSystem& system) {
  MyResRoot groups;
  groups.LoadResourceGroups(&system, nullptr);
  std::vector<DiffRecord> records;
  for (int g = 0; MyResGroup* group = groups.GetResGroup(g); ++g) {
    records.push_back(GroupRecord(*group));
  }
  return records;
}

// Each setting is an item of its own with a single field, so a changed value gives one change and
// a new setting one addition.
std::vector<DiffRecord> SettingRecords(ScSystem& system) {
  std::vector<DiffRecord> records;
  RWWString name, value;
  for (int i = 0; system.GetNodeSettingAt(i, name, value) == SC_OK; ++i) {
    records.push_back(DiffRecord{L"setting", ToCString(name), {}});
    AddField(records.back(), L"value", ToCString(value));
  }
  return records;
}
