// The saves that the store workers make, shared with the tests that must know what each save
// leaves in the node's store.
#pragma once

#include <memory>
#include <string>

#include "iface/sysconfig.h"

namespace storetest {

// The stored group that ResaveGroup saves again and again.
extern const wchar_t kResavedGroup[];

// A system of node `node` in the store folder `folder`, loaded whole; `status` gets the load's
// status.
std::unique_ptr<ScSystem> LoadNode(const std::wstring& folder, const std::wstring& node,
                                   ScStatus& status);
// Saves a new group `name` with one weekly schedule through `system`, as the editor saves a
// group it has just made. Returns the commit's status.
ScStatus SaveNewGroup(ScSystem& system, const std::wstring& name);
// Saves the stored group kResavedGroup again, with the description "save <k>" and one weekly
// schedule, as the editor saves a group it has changed. What the store holds afterwards
// depends on k only. Returns the commit's status.
ScStatus ResaveGroup(ScSystem& system, int k);

}  // namespace storetest
