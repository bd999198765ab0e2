// MyResList: a list of resources of the system configuration.
#pragma once

#include "framework/cstring.h"
#include "iface/zenquil_export.h"
#include "tree/named_object.h"

class MyResource;
class ScPlugin;
class ScSystem;

// The container of resources; it owns them and destroys them with itself. Not copyable.
class ZENQUIL_API MyResList : public NamedObject {
 public:
  MyResList();
  MyResList(const MyResList&) = delete;
  MyResList& operator=(const MyResList&) = delete;
  // Destroys every resource it holds.
  ~MyResList() override;

  // Appends `resource` (duplicates kept) and takes it over; 1, or 0 for null or no memory.
  int AddResource(MyResource* resource);
  // Takes the first occurrence of `resource` out and hands it back; null if not held.
  MyResource* RemoveResource(MyResource* resource);
  // The resource at `index`, or null outside 0..count-1.
  MyResource* GetResource(int index);
  // The number of resources.
  int GetNumResources();
  // The first resource whose label equals *name ignoring case, or null.
  MyResource* FindResourceW(CString* name);

  // Loading (resources/resource_list.cpp).
  // Appends a MyResource for every resource item of `system` whose type the system describes,
  // with the identifiers of the type's attributes and events and its property key names, and
  // an empty node name. A null `system` means a system configuration of the default node that
  // is loaded and destroyed within the call. Entries already in the list stay.
  void LoadResources(ScSystem* system);
  // Forgets the resources in the list without destroying them (they become the caller's), then
  // LoadResources(system).
  void ReloadResources(ScSystem* system);

 private:
  friend struct MyResListProbe;  // tests reach LoadPluginResource through it
  // Appends a MyResource for every resource of `plugin` whose type the plug-in describes, with
  // `nodeName` as its node name. A null plug-in adds nothing.
  void LoadPluginResource(ScPlugin* plugin, CString nodeName);
};
