// MyResRoot: the container of the node's resource groups.
#pragma once

#include "iface/zenquil_export.h"
#include "tree/named_object.h"

class CProgress;
class MyResGroup;
class ScSystem;

// The container of resource groups; it owns them and destroys them with itself. Not copyable.
class ZENQUIL_API MyResRoot : public NamedObject {
 public:
  MyResRoot();
  MyResRoot(const MyResRoot&) = delete;
  MyResRoot& operator=(const MyResRoot&) = delete;
  // Destroys every group it holds.
  ~MyResRoot() override;

  // Appends `group` (duplicates kept) and takes it over; 1, or 0 for null or no memory.
  int AddResGroup(MyResGroup* group);
  // Takes the first occurrence of `group` out and hands it back to the caller; null if not held.
  MyResGroup* RemoveResGroup(MyResGroup* group);
  // The group at `index`, or null outside 0..count-1.
  MyResGroup* GetResGroup(int index);
  // The number of groups.
  int GetNumResGroups();
  // The first group whose name equals *name ignoring case, or null.
  MyResGroup* FindResGroup(CString* name);

  // Forgets every group without destroying any: they now belong to the caller.
  void RemoveAllResGroups();
  // A group name no held group bears (ignoring case): the library's string 100, "New Resource
  // Group", else that text followed by 0, 1, 2 ... Nothing is reserved: without an Add in
  // between, two calls give the same name.
  CString GetUniqueName();

  // Group loading (schedules/group_store_load.cpp).
  // Sets the label of `progress` to "Loading Resource Groups..." and appends one new group per
  // resource group of *system, in the system's order: name and stored name the group's name,
  // its type, description, attribute and event identifiers ("%I64x" text), property key names
  // and its schedules on the system's node (MyResGroup::ReadSchedules). Steps the dialog once
  // per group, right after adding it. Returns 1 when every group was read; 0 when the user
  // cancelled: the groups added so far, the last one included, stay. Groups held before stay
  // too, so loading twice holds every group twice. The system is only read and stays the
  // caller's; a null system adds nothing and returns 1, a null dialog is one never shown.
  int LoadResourceGroups(ScSystem* system, CProgress* progress);
};
