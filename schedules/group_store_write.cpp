// Storing resource groups in the system configuration, one or several in one commit (each deleted
// and stored again whole under
// the current name, with one schedule set per schedule), deleting it, telling the running
// subsystem manager, and emptying the group's sets on every node.
#include "schedules/my_res_group.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "iface/logon_config.h"
#include "iface/services.h"
#include "iface/supervisor.h"
#include "iface/sysconfig.h"
#include "resources/type_keys.h"
#include "schedules/day_map_codec.h"
#include "tree/model_text.h"

namespace {

// The keys of a key table, through the table's own iteration.
template <class Visit>
void ForEachKey(const hashTable& table, Visit visit) {
  void* cursor = nullptr;
  CString key;
  void* value = nullptr;
  while (table.GetNext(cursor, key, value)) visit(key);
}

// Appends to `list` one new CollectableInt64 per key of `table`, read as "%I64x" text. A key
// that is not such a text is left out rather than stored as a made-up identifier.
void CollectIds(const hashTable& table, RWOrdered& list) {
  ForEachKey(table, [&list](const CString& key) {
    auto* id = new CollectableInt64;
    if (!IdFromText(key, *id) || !list.insert(id)) delete id;
  });
}

// The types of `resources`, in the order of the resources: for each, the first resource type
// of `system` whose key name is exactly the resource's type, when there is one. A type that an
// earlier resource has already brought is not listed again: it would answer the same.
std::vector<ScResourceTypes*> TypesOf(ScSystem& system, const RWOrdered& resources) {
  std::vector<std::pair<ScResourceTypes*, RWWString>> all;
  for (ScResourceTypes* type = system.GetFirstResType(); type; type = system.GetNextResType()) {
    all.emplace_back(type, type->GetKeyname());
  }
  std::vector<ScResourceTypes*> types;
  for (size_t i = 0; i < resources.entries(); ++i) {
    const RWWString wanted = static_cast<ScResources*>(resources[i])->GetResType();
    for (const auto& type : all) {
      if (!SameWString(type.second, wanted)) continue;
      if (std::find(types.begin(), types.end(), type.first) == types.end()) {
        types.push_back(type.first);
      }
      break;
    }
  }
  return types;
}

// The value a group property named `key` is written with: the first value of the first
// definition of `key` among `types` (in the order of the node's resources). Returns true and
// sets `value` when that definition lists a value; false when no type defines `key` or the
// first definition lists none (the search ends at the first definition either way).
bool FirstDefinedValue(const std::vector<ScResourceTypes*>& types, const RWWString& key,
                       RWWString& value) {
  for (ScResourceTypes* type : types) {
    RWOrdered definitions;
    type->GetPropertiesInType(definitions);
    bool defined = false;
    bool hasValue = false;
    for (size_t j = 0; j < definitions.entries() && !defined; ++j) {
      auto* definition = static_cast<ScProperties*>(definitions[j]);
      if (!(definition->GetKeyname() == key)) continue;
      defined = true;
      const RWOrdered& values = definition->GetValues();
      if (values.entries() > 0) {
        value = *static_cast<CollectableWString*>(values[0]);
        hasValue = true;
      }
    }
    // The definitions are copies made for this call.
    definitions.clearAndDestroy();
    if (defined) return hasValue;
  }
  return false;
}

// Appends to `list` one new ScProperties per key of `keys`, with the value FirstDefinedValue
// finds among the types of the node's resources, or without a value.
void CollectProperties(ScSystem& system, const hashTable& keys, RWOrdered& list) {
  // Without a property the node's resources are not needed at all.
  void* cursor = nullptr;
  CString first;
  void* value = nullptr;
  if (!keys.GetNext(cursor, first, value)) return;
  RWOrdered resources;
  system.GetNodeAllResources(resources);
  const std::vector<ScResourceTypes*> types = TypesOf(system, resources);
  ForEachKey(keys, [&](const CString& key) {
    auto* property = new ScProperties;
    property->SetKeyname(CollectableWString(ToRWWString(key)));
    RWWString value;
    if (FirstDefinedValue(types, ToRWWString(key), value)) property->AddValue(value.data());
    if (!list.insert(property)) delete property;
  });
  resources.clearAndDestroy();
}

using ReadEntries = ScStatus (ScGroup::*)(RWOrdered&);
using RemoveEntries = ScStatus (ScGroup::*)(const RWOrdered&);
using TakeEntries = ScStatus (ScGroup::*)(RWOrdered&);

// Replaces what `group` holds of one kind of entry by the objects of `built`, which pass to
// the group.
void ReplaceEntries(ScGroup& group, ReadEntries read, RemoveEntries remove, TakeEntries take,
                    RWOrdered& built) {
  RWOrdered held;
  (group.*read)(held);
  (group.*remove)(held);
  (group.*take)(built);
  held.clearAndDestroy();
}

// `system`, or else a system of the installation's default node, made into `own`. A system
// object reads nothing until asked, and the property values come from its types: the node is
// read whole, settings too, as the editor's own load reads it. A system whose load failed
// refuses the commit, so a damaged node stores nothing and the status says why.
ScSystem* SystemOrDefaultNode(ScSystem* system, std::unique_ptr<ScSystem>& own) {
  if (system) return system;
  own = std::make_unique<ScSystem>(1, -1, -1, 1, nullptr, nullptr);
  own->Load(-1, -1, -1, 1, nullptr, nullptr);
  return own.get();
}

}  // namespace

void MyResGroup::WriteOut(ScSystem* system, int notify) {
  // The store takes no group without a name; deleting the stored one first would lose it.
  if (GetName().IsEmpty()) return;
  std::unique_ptr<ScSystem> own;
  system = SystemOrDefaultNode(system, own);
  RecordWrite(system);
  // Only a committed write moves the stored name and is announced: after a failed commit the
  // store still holds the group under its old name.
  if (system->UpdateGroups(1) != SC_OK) return;
  own.reset();
  Written(notify);
}

ScStatus MyResGroup::WriteOutTogether(ScSystem* system, MyResGroup* const* groups, int count,
                                      int notify) {
  if (count <= 0) return SC_OK;
  for (int i = 0; i < count; ++i) {
    if (!groups[i] || groups[i]->GetName().IsEmpty()) return SC_ERR_ARG;
  }
  std::unique_ptr<ScSystem> own;
  system = SystemOrDefaultNode(system, own);
  for (int i = 0; i < count; ++i) groups[i]->RecordWrite(system);
  const ScStatus status = system->UpdateGroups(1);
  if (status != SC_OK) return status;
  own.reset();
  for (int i = 0; i < count; ++i) groups[i]->Written(notify);
  return SC_OK;
}

void MyResGroup::RecordWrite(ScSystem* system) {
  const CString name = GetName();
  system->DeleteGroup(m_origName);

  auto* group = new ScGroup(nullptr, nullptr, 0);
  group->SetName(name);
  group->SetDesc(m_description);
  group->SetGroupType(m_groupType);
  RWOrdered attributes;
  CollectIds(m_attributes, attributes);
  RWOrdered properties;
  CollectProperties(*system, m_properties, properties);
  RWOrdered events;
  CollectIds(m_events, events);
  ReplaceEntries(*group, &ScGroup::GetAttributes, &ScGroup::RemoveAttributes,
                 &ScGroup::SetAttributes, attributes);
  ReplaceEntries(*group, &ScGroup::GetProperties, &ScGroup::RemoveProperties,
                 &ScGroup::SetProperties, properties);
  ReplaceEntries(*group, &ScGroup::GetEvents, &ScGroup::RemoveEvents, &ScGroup::SetEvents,
                 events);
  system->AddGroupAndSet(group, nullptr);
  WriteSchedules(system);
}

void MyResGroup::Written(int notify) {
  SetOrigName(GetName());
  if (!notify) return;
  if (m_isNew) {
    NotifySubman(0);
    m_isNew = 0;
  } else {
    NotifySubman(1);
  }
}

ScStatus MyResGroup::DeleteFromStore(ScSystem* system) {
  if (m_origName.IsEmpty()) return SC_ERR_NOT_FOUND;
  std::unique_ptr<ScSystem> own;
  system = SystemOrDefaultNode(system, own);
  system->DeleteGroup(m_origName);
  const ScStatus status = system->UpdateGroups(1);
  if (status != SC_OK) return status;
  own.reset();
  EraseGroupSets();
  // The manager is told under the name it knew the group by.
  NotifySubman(2);
  m_origName.Empty();
  return SC_OK;
}

void MyResGroup::WriteSchedules(ScSystem* system) {
  const CString name = GetName();
  ScGroupSchSetList sets;
  sets.SetBelongGroup(name);
  MySchedule* schedule = nullptr;
  int count = 0;
  for (; GetSchedule(count, &schedule); ++count) {
    ScSchedule written;
    WriteScheduleDays(schedule, &written);
    ScScheduleSet set(nullptr);
    set.SetSetName(schedule->m_name);
    set.AddIncSch(&written);
    for (POSITION pos = schedule->m_resources.GetHeadPosition(); pos != nullptr;) {
      set.AddResNameInSet(schedule->m_resources.GetNext(pos).m_keyName);
    }
    sets.AddSchSet(&set);
    schedule->ClearOld();
  }
  // Each replacement would record every set so far, so the last one is all that stays: it is
  // made once, with the sets of all schedules.
  if (count > 0) system->ReplaceGroupSet(name, sets);
}

void MyResGroup::NotifySubman(int change) {
  int type = 0;
  switch (change) {
    case 0:
      type = UpdateConfigMsg::UCT_GROUP_NEW;
      break;
    case 1:
      type = UpdateConfigMsg::UCT_GROUP_CHANGED;
      break;
    case 2:
      type = UpdateConfigMsg::UCT_GROUP_THIRD;
      break;
    default:
      // No update type stands for another change; announcing a guess would mislead the manager.
      return;
  }
  if (!SUIsSystemUp()) return;
  LogonCfg logon;
  UpdateConfigMsg message(type, SV_SUBMAN_NAME, SV_SUBMAN_NAME, nullptr, nullptr, m_origName);
  logon.Send(SV_SUBMAN_NAME, &message, 0);
}

void MyResGroup::EraseGroupSets() {
  Multinode multinode;
  multinode.ReadMultinodeFile();
  ScSystem system(-1, -1, -1, 1, nullptr, nullptr);
  ScGroupSchSetList noSets;
  auto eraseOn = [&](const RWWString& node) {
    system.SetNodeName(node.data());
    system.LoadGroups(1, 1, nullptr, nullptr);
    system.ReplaceGroupSet(m_origName, noSets);
    system.UpdateGroups(1);
  };
  if (multinode.IsMultinode()) {
    for (int i = 0; i < multinode.GetNumofNodes(); ++i) {
      eraseOn(multinode.GetNodeInfo(i)->GetNodeName());
    }
    return;
  }
  NodeInfo local(nullptr);
  eraseOn(local.GetDefaultNodeName());
}
