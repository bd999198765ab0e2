// The generated node stores the benchmark reads and writes: groups with weekly and yearly
// schedule sets, stored in the form the library itself writes them.
#pragma once

#include <string>

// The shape of a group store.
struct GroupStoreShape {
  int groups;
  int dailySets;   // per group, each with one daily schedule of 1 day map
  int weeklySets;  // per group, each with one weekly schedule of 7 day maps
  int yearlySets;  // per group, each with one yearly schedule of 372 day maps
  int resources;   // resources of the node's one plug-in; each set names two of them
};

// Whether five-minute slot `slot` (0..287) of generated day map `day` is in service: 08:00 to
// 12:00 and 13:00 to 17:00, both moved later by five minutes a day over a four-day cycle;
// every seventh day all day. The many runs make decoding as costly as a real calendar's.
bool SlotInService(int day, int slot);

// The name of generated group g: "Group <g>".
std::wstring GroupName(int g);

// Writes "<node>.res" and "<node>.grp" of the node `node` into `folder`. The plug-in's two
// resource types both define the properties Prop0 and Prop1 with the values "on", "off"; every
// group names Prop0, so that writing a group gives it the value it is stored with. The ".grp" is
// what the library writes: JSON indented by two spaces, yearly views of type 6 whose maps of
// dates that do not exist are clear. So saving an unchanged group writes back its own bytes.
// False when a file cannot be written.
bool WriteGroupStore(const std::wstring& folder, const wchar_t* node,
                     const GroupStoreShape& shape);
