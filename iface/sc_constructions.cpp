// The base of the node-level objects, the default constructions of the classes whose
// constructors take defaults, and the member-wise copies.
#include "iface/sysconfig.h"

// Default constructors delegate to the full ones, so initial values are set in one place, and
// copies go member by member. How deep such a copy reaches depends on each member: values are
// duplicated, while raw and shared pointers still lead to the same objects.
ScBase::ScBase() : RWCollectable() {}
ScBase::ScBase(const ScBase& other) : RWCollectable(other) {}
ScBase& ScBase::operator=(const ScBase& other) {
  RWCollectable::operator=(other);
  return *this;
}
ScBase::~ScBase() = default;

// Level -1 is non-zero, so no part is switched off; format 1 equals SC_STORE_FORMAT, and the nulls
// select the default node and store folder.
ScSystem::ScSystem() : ScSystem(-1, -1, -1, 1, nullptr, nullptr) {}
ScPlugin::ScPlugin() : ScPlugin(0) {}
ScGroup::ScGroup() : ScGroup(nullptr, nullptr, 0) {}
ScGroupList::ScGroupList() : ScGroupList(nullptr) {}
ScNodeSchSetList::ScNodeSchSetList() : ScNodeSchSetList(nullptr) {}
ScScheduleSet::ScScheduleSet() : ScScheduleSet(nullptr) {}

// The cursors are indexes, not pointers, so a copy continues its iteration over its own objects.
ScSystem::ScSystem(const ScSystem&) = default;
ScSystem& ScSystem::operator=(const ScSystem&) = default;
// The current-subsystem pointers stay valid in the copy because m_description is copied with them.
ScPlugin::ScPlugin(const ScPlugin&) = default;
ScPlugin& ScPlugin::operator=(const ScPlugin&) = default;
ScResources::ScResources(const ScResources&) = default;
ScResources& ScResources::operator=(const ScResources&) = default;
ScResourceTypes::ScResourceTypes(const ScResourceTypes&) = default;
ScResourceTypes& ScResourceTypes::operator=(const ScResourceTypes&) = default;
ScGroupList::ScGroupList(const ScGroupList&) = default;
ScGroupList& ScGroupList::operator=(const ScGroupList&) = default;
ScNodeSchSetList::ScNodeSchSetList(const ScNodeSchSetList&) = default;
ScNodeSchSetList& ScNodeSchSetList::operator=(const ScNodeSchSetList&) = default;
