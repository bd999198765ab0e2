// The generated node stores the benchmark reads: a group store with weekly and yearly schedule
// sets, and a plug-in with many resource types and resources.
#pragma once

#include <string>

// The shape of the group store.
struct GroupStoreShape {
  int groups;     // resource groups, each with one weekly and one yearly schedule set
  int resources;  // resources of the node's one plug-in, spread over the groups' sets
};

// The shape of the resource store.
struct ResourceStoreShape {
  int types;      // resource types of the one plug-in
  int resources;  // resources, spread evenly over the types
  int keysEach;   // attributes, events and properties of each type
};

// Writes "<node>.res" and "<node>.grp" of the node `node` into `folder`: every group has a weekly
// set (7 day maps) and a yearly set (372 day maps) of working hours with breaks, every seventh
// day in service all day, and names two resources. False when a file cannot be written.
bool WriteGroupStore(const std::wstring& folder, const wchar_t* node,
                     const GroupStoreShape& shape);

// Writes "<node>.res" of the node `node` into `folder` with one plug-in of `shape`'s types and
// resources, and an empty "<node>.grp". False when a file cannot be written.
bool WriteResourceStore(const std::wstring& folder, const wchar_t* node,
                        const ResourceStoreShape& shape);
