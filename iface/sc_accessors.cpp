// The small accessors of the system-configuration classes: each reads or writes one member,
// except the few that call into the library with fixed arguments.
#include "iface/sysconfig.h"

// Plain accessors hand values straight through: texts, keys and numbers go in and out by value,
// while lists and tables come back as const references to the object's own member. The setters
// store what they get without checking it and mark nothing dirty. A list or table setter copies
// only the pointers, so the objects inside stay shared with the caller; the values of ScProperties
// are the exception and are duplicated. The enable, up and disable shortcuts go through the
// library's status-returning methods instead of writing members themselves.
RWWString ScAttributes::GetLabel() { return m_label; }
void ScAttributes::SetLabel(RWWString label) { m_label = label; }
RWWString ScAttributes::GetDesc() { return m_desc; }
void ScAttributes::SetDesc(RWWString desc) { m_desc = desc; }
CollectableWString ScAttributes::GetKeyname() { return m_keyname; }
void ScAttributes::SetKeyname(CollectableWString keyname) { m_keyname = keyname; }
CollectableInt64 ScAttributes::GetAttribid() { return m_attribid; }
void ScAttributes::SetAttribid(CollectableInt64 id) { m_attribid = id; }

RWWString ScEvents::GetLabel() { return m_label; }
void ScEvents::SetLabel(RWWString label) { m_label = label; }
RWWString ScEvents::GetDesc() { return m_desc; }
void ScEvents::SetDesc(RWWString desc) { m_desc = desc; }
CollectableWString ScEvents::GetKeyname() { return m_keyname; }
void ScEvents::SetKeyname(CollectableWString keyname) { m_keyname = keyname; }
CollectableInt64 ScEvents::GetEventid() { return m_eventid; }
void ScEvents::SetEventid(CollectableInt64 id) { m_eventid = id; }

ScProperties::ScProperties() : RWCollectable(), m_keyname(), m_values(), m_description() {}
CollectableWString ScProperties::GetKeyname() { return m_keyname; }
void ScProperties::SetKeyname(CollectableWString keyname) { m_keyname = keyname; }
const RWOrdered& ScProperties::GetValues() const { return m_values; }

// The new objects are built completely before the old ones are destroyed. That order matters when
// a caller passes back the result of GetValues: the by-value parameter copies the list but still
// points at this property's own objects, which must be read before clearAndDestroy frees them.
void ScProperties::SetValues(RWOrdered values) {
  // The property owns its values, so it keeps copies rather than sharing the caller's objects.
  RWOrdered copies;
  for (size_t i = 0; i < values.entries(); ++i) {
    // The cast checks nothing, so each entry must be a non-null CollectableWString.
    copies.insert(new CollectableWString(*static_cast<const CollectableWString*>(values[i])));
  }
  m_values.clearAndDestroy();
  // Ownership moves here by pointer: after the loop m_values and copies name the same objects, so
  // copies is emptied below with clear, not clearAndDestroy.
  for (size_t i = 0; i < copies.entries(); ++i) m_values.insert(copies[i]);
  copies.clear();
}

RWWString ScProperties::GetDescription() { return m_description; }
void ScProperties::SetDescription(RWWString description) { m_description = description; }

RWWString ScResources::GetLabel() { return m_label; }
void ScResources::SetLabel(RWWString label) { m_label = label; }
CollectableWString ScResources::GetKeyname() { return m_keyname; }
void ScResources::SetKeyname(CollectableWString keyname) { m_keyname = keyname; }
unsigned int ScResources::GetDisabled() const { return m_disabled; }
void ScResources::SetDisabled(unsigned int disabled) { m_disabled = disabled; }
unsigned int ScResources::GetDowned() const { return m_downed; }
// Writes the flag alone and leaves m_downedReason as it was; Downed sets both together.
void ScResources::SetDowned(unsigned int downed) { m_downed = downed; }
RWWString ScResources::GetDownedReason() { return m_downedReason; }
void ScResources::SetDownedReason(RWWString reason) { m_downedReason = reason; }
RWWString ScResources::GetLogFileName() { return m_logFileName; }
void ScResources::SetLogFileName(RWWString name) { m_logFileName = name; }
RWWString ScResources::GetResExecStyle() { return m_resExecStyle; }
void ScResources::SetResExecStyle(RWWString style) { m_resExecStyle = style; }
unsigned int ScResources::GetResNum() const { return m_resNum; }
void ScResources::SetResNum(unsigned int number) { m_resNum = number; }
RWWString ScResources::GetResType() { return m_resType; }
void ScResources::SetResType(RWWString type) { m_resType = type; }
long long ScResources::GetiResType() const { return m_iResType; }
// The numeric type and the text type are separate fields; setting one neither converts nor updates
// the other.
void ScResources::SetiResType(long long type) { m_iResType = type; }
Boolean ScResources::GetDefault() { return m_default; }
void ScResources::SetDefault(Boolean isDefault) { m_default = isDefault; }
const RWHashDictionary& ScResources::GetTrace() const { return m_trace; }
// m_currentTrace is not touched, so a caller that swaps the table must also set the current
// pointer if it referred to an entry of the former one.
void ScResources::SetTrace(RWHashDictionary trace) { m_trace = trace; }
const RWHashDictionary& ScResources::GetTraceOutputFlags() const { return m_traceOutputFlags; }
void ScResources::SetTraceOutputFlags(RWHashDictionary flags) { m_traceOutputFlags = flags; }
ScResTrace* ScResources::GetcurrentTrace() const { return m_currentTrace; }
void ScResources::SetcurrentTrace(ScResTrace* trace) { m_currentTrace = trace; }
ScResTraceOutputFlags* ScResources::GetcurrentTraceOutputFlags() const {
  return m_currentTraceOutputFlags;
}
void ScResources::SetcurrentTraceOutputFlags(ScResTraceOutputFlags* flags) {
  m_currentTraceOutputFlags = flags;
}
void ScResources::Enabled() { Disabled(0); }
// The reason becomes a single space, not an empty text, so code that tests for "no reason" after
// this call must allow for " ".
void ScResources::Upped() { Downed(0, L" "); }

CollectableWString ScResourceTypes::GetKeyname() { return m_keyname; }
void ScResourceTypes::SetKeyname(CollectableWString keyname) { m_keyname = keyname; }
long long ScResourceTypes::GetRestypeid() const { return m_restypeid; }
void ScResourceTypes::SetRestypeid(long long id) { m_restypeid = id; }
RWWString ScResourceTypes::GetLogAlertCategory() { return m_logAlertCategory; }
void ScResourceTypes::SetLogAlertCategory(RWWString category) { m_logAlertCategory = category; }
const RWOrdered& ScResourceTypes::GetAttributes() const { return m_attributes; }
// The identifier list is independent: replacing the attributes leaves m_attributeIds unchanged,
// and the same holds for events and m_eventIds. A caller that needs them to agree sets both.
void ScResourceTypes::SetAttributes(RWOrdered attributes) { m_attributes = attributes; }
const RWOrdered& ScResourceTypes::GetEvents() const { return m_events; }
void ScResourceTypes::SetEvents(RWOrdered events) { m_events = events; }
const RWOrdered& ScResourceTypes::GetAttributeIds() const { return m_attributeIds; }
void ScResourceTypes::SetAttributeIds(RWOrdered ids) { m_attributeIds = ids; }
const RWOrdered& ScResourceTypes::GetEventIds() const { return m_eventIds; }
void ScResourceTypes::SetEventIds(RWOrdered ids) { m_eventIds = ids; }
const RWHashDictionary& ScResourceTypes::GetProperties() const { return m_properties; }

// m_propertyOrder points at the same ScProperties objects as m_properties, so the two are replaced
// together; otherwise an ordered fetch would still walk the former definitions. With three
// entries, valueAt(0) to valueAt(2) give the new order. The old pointers are only cleared, because
// the type does not own the objects.
void ScResourceTypes::SetProperties(RWHashDictionary properties) {
  m_properties = properties;
  // The fetch of the definitions walks them in this order.
  m_propertyOrder.clear();
  for (size_t i = 0; i < properties.entries(); ++i) m_propertyOrder.insert(properties.valueAt(i));
}

const wchar_t* ScPlugin::GetPluginName() { return m_name.data(); }
RWWString ScPlugin::GetLabel() { return m_label; }
unsigned int ScPlugin::GetDetailExp() { return m_detailExp; }
RWWString ScPlugin::GetDetailDSN() { return m_detailDSN; }
RWWString ScPlugin::GetDomainIdAsStr() { return m_domainId; }
// This and the next two hand out the object itself, not a copy. The shared m_description keeps it
// alive, so the pointer lasts while this plug-in or a copy of it still holds that description.
ScSubsystems* ScPlugin::GetCurrentSS() { return m_currentSS; }
ScSSTypes* ScPlugin::GetCurrentSST() { return m_currentSST; }
ScSWPackage* ScPlugin::GetCurrentSWP() { return m_currentSWP; }
int ScPlugin::GetNumOfAttributes() { return static_cast<int>(m_attributes.entries()); }
int ScPlugin::GetNumOfEvents() { return static_cast<int>(m_events.entries()); }
int ScPlugin::GetNumOfLibraryClass() { return static_cast<int>(m_libraryClasses.entries()); }
void ScPlugin::SetREnabled() { SetRDisabled(0); }
void ScPlugin::SetRUpped() { SetRDowned(0, L" "); }
// The status is passed on because SetSSEnable can fail, with SC_ERR_NOT_FOUND on a plug-in that
// holds no description.
ScStatus ScPlugin::SetSSDisable() { return SetSSEnable(0); }

int ScGroupSchSetList::GetDirtyFlag() { return m_dirty; }
void ScGroupSchSetList::ClearDirty() { m_dirty = 0; }

unsigned int ScGroup::GetGroupType() const { return m_groupType; }
// A negative type wraps in the conversion: -1 is stored, and answered by GetGroupType, as
// 4294967295.
void ScGroup::SetGroupType(int type) { m_groupType = static_cast<unsigned int>(type); }
int ScGroup::GetDirtyFlag() const { return m_dirty; }
void ScGroup::ClearDirty() { m_dirty = 0; }

// These three flags report what was read, not the levels that were asked for.
int ScSystem::IsPluginLoad() { return m_pluginLoad; }
int ScSystem::IsCoreLoad() { return m_coreLoad; }
int ScSystem::IsGroupLoad() { return m_groupLoad; }
