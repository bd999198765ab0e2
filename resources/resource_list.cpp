// Loading a resource list from the system configuration: every resource of the system, or the
// resources of one plug-in, each with the keys of its type.
#include <memory>

#include "iface/plugin_support.h"
#include "iface/sysconfig.h"
#include "resources/my_res_list.h"
#include "resources/my_resource.h"
#include "resources/type_keys.h"
#include "tree/model_text.h"

namespace {


// A resource named `label` with the key name `key` and the keys of `type`. The descriptions
// fetched from the type are copies (the type keeps its own), so each is destroyed here once
// its keys are taken.
MyResource* NewResource(const RWWString& label, const CollectableWString& key,
                        ScResourceTypes& type) {
  auto* resource = new MyResource();
  resource->SetName(ToCString(label));
  resource->m_keyName = ToCString(key);
  RWOrdered scratch;
  type.GetAttributeInType(scratch);
  CopyTypeItemKeys(scratch, &resource->m_attributes, TYPE_ITEM_ATTRIBUTES);
  scratch.clearAndDestroy();
  type.GetEventsInType(scratch);
  CopyTypeItemKeys(scratch, &resource->m_events, TYPE_ITEM_EVENTS);
  scratch.clearAndDestroy();
  type.GetPropertiesInType(scratch);
  CopyTypeItemKeys(scratch, &resource->m_properties, TYPE_ITEM_PROPERTIES);
  scratch.clearAndDestroy();
  return resource;
}

}  // namespace

void MyResList::LoadResources(ScSystem* system) {
  std::unique_ptr<ScSystem> own;
  if (!system) {
    own = std::make_unique<ScSystem>(-1, -1, -1, 1, nullptr, nullptr);
    own->Load(1, -1, -1, 0, nullptr, nullptr);  // a node that does not load lists nothing
    system = own.get();
  }
  RWOrdered items;  // the system's own items
  for (ScResources* item = system->GetFirstResItem(); item; item = system->GetNextResItem()) {
    items.insert(item);
  }
  // Types are filed under their permuted key and looked up under the permuted type name, which
  // changes no match.
  hashTable types(HASH_TABLE_SIZE);
  for (ScResourceTypes* type = system->GetFirstResType(); type; type = system->GetNextResType()) {
    CString key = ToCString(type->GetKeyname());
    SwapTypeKeyChars(key);
    types.Add(type, key);
  }
  for (size_t i = 0; i < items.entries(); ++i) {
    auto* item = static_cast<ScResources*>(items[i]);
    CString typeName = ToCString(item->GetResType());
    SwapTypeKeyChars(typeName);
    void* found = nullptr;
    if (!types.Find(typeName, found)) continue;
    MyResource* resource =
        NewResource(item->GetLabel(), item->GetKeyname(), *static_cast<ScResourceTypes*>(found));
    if (!AddResource(resource)) delete resource;
  }
}

void MyResList::ReloadResources(ScSystem* system) {
  RemoveAllObjects();
  LoadResources(system);
}

void MyResList::LoadPluginResource(ScPlugin* plugin, CString nodeName) {
  if (!plugin) return;
  RWOrdered resources;
  plugin->GetResources(resources);
  for (size_t i = 0; i < resources.entries(); ++i) {
    auto* item = static_cast<ScResources*>(resources[i]);
    std::unique_ptr<ScResourceTypes> type(FindPluginResType(item->GetResType(), plugin));
    if (!type) continue;
    MyResource* resource = NewResource(item->GetLabel(), item->GetKeyname(), *type);
    resource->m_nodeName = nodeName;
    if (!AddResource(resource)) delete resource;
  }
  resources.clearAndDestroy();
}
