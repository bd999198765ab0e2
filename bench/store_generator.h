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

// Whether five-minute slot `slot` (0..287) of generated day map `day` is in service: 08:00 to
// 12:00 and 13:00 to 17:00, both moved later by five minutes a day over a four-day cycle;
// every seventh day all day. The many runs make decoding as costly as a real calendar's.
bool SlotInService(int day, int slot);

// Writes "<node>.res" and "<node>.grp" of the node `node` into `folder`: every group has a weekly
// set (7 day maps) and a yearly set (372 day maps) as SlotInService gives them, and names two
// resources. False when a file cannot be written.
bool WriteGroupStore(const std::wstring& folder, const wchar_t* node,
                     const GroupStoreShape& shape);

// Writes "<node>.res" of the node `node` into `folder` with one plug-in of `shape`'s types and
// resources, and an empty "<node>.grp". False when a file cannot be written.
bool WriteResourceStore(const std::wstring& folder, const wchar_t* node,
                        const ResourceStoreShape& shape);
