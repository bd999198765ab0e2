// Attributes, events, properties, software packages, subsystems, resources and resource types:
// the stand-in's own operations on them (the small accessors are in iface/).
#include "iface/sysconfig.h"

#include "siblings/sysconfig/collection_glue.h"

// Sets up the description objects with zero or null defaults and hands out their contents as
// copies. ScProperties owns the strings in its value list, so copying one duplicates each string,
// while ScResourceTypes adds copies of its attributes, events and properties to a list the caller
// passes in. Null text is stored as empty text.
ScAttributes::ScAttributes() : m_attribid(zq::MakeId(0)) {}

ScEvents::ScEvents() : m_eventid(zq::MakeId(0)) {}

ScProperties::ScProperties(const ScProperties& other)
    : RWCollectable(other), m_keyname(other.m_keyname), m_description(other.m_description) {
  // The list holds pointers, so copying it member by member would leave two objects destroying the
  // same strings.
  zq::AppendCopies<CollectableWString>(other.m_values, m_values);
}

ScProperties& ScProperties::operator=(const ScProperties& other) {
  // Without this check, self-assignment would destroy the values just before copying them.
  if (this == &other) return *this;
  RWCollectable::operator=(other);
  m_keyname = other.m_keyname;
  m_values.clearAndDestroy();
  zq::AppendCopies<CollectableWString>(other.m_values, m_values);
  m_description = other.m_description;
  return *this;
}

ScStatus ScProperties::AddValue(const wchar_t* value) {
  // A null value still adds one entry, an empty string.
  zq::Append(m_values, new CollectableWString(value ? value : L""));
  return SC_OK;
}

ScSWPackage::ScSWPackage() {}
RWWString ScSWPackage::GetLibFileName() { return m_libFileName; }
RWWString ScSWPackage::GetTag() { return m_tag; }

ScSubsystems::ScSubsystems() {}
RWWString ScSubsystems::GetName() { return m_name; }

ScSSTypes::ScSSTypes() {}
RWWString ScSSTypes::GetName() { return m_name; }

ScResources::ScResources()
    : m_disabled(0),
      m_downed(0),
      m_resNum(0),
      m_iResType(0),
      m_default(0),
      m_currentTrace(nullptr),
      m_currentTraceOutputFlags(nullptr) {}

ScStatus ScResources::Disabled(unsigned int disabled) {
  m_disabled = disabled;
  return SC_OK;
}

ScStatus ScResources::Downed(unsigned int downed, const wchar_t* reason) {
  m_downed = downed;
  // The reason is replaced on each call, also when `downed` is 0; null clears it.
  m_downedReason = RWWString(reason ? reason : L"");
  return SC_OK;
}

ScResourceTypes::ScResourceTypes() : m_restypeid(0) {}

ScStatus ScResourceTypes::GetAttributeInType(RWOrdered& list) {
  zq::AppendCopies<ScAttributes>(m_attributes, list);
  return SC_OK;
}

ScStatus ScResourceTypes::GetEventsInType(RWOrdered& list) {
  zq::AppendCopies<ScEvents>(m_events, list);
  return SC_OK;
}

ScStatus ScResourceTypes::GetPropertiesInType(RWOrdered& list) {
  zq::AppendCopies<ScProperties>(m_propertyOrder, list);
  return SC_OK;
}
