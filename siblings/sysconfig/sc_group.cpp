// Resource groups: names, type and the attribute, event and property objects they own.
#include "iface/sysconfig.h"

#include <utility>

#include "siblings/sysconfig/collection_glue.h"

namespace {

// Moves every object of `from` into `to` (emptied and its objects destroyed first).
void TakeOver(RWOrdered& to, RWOrdered& from) {
  to.clearAndDestroy();
  for (size_t i = 0; i < zq::Count(from); ++i) zq::Append(to, zq::At(from, i));
  from.clear();
}

// Rebuilds `list` without the objects for which `doomed` answers true, destroying those.
template <typename Doomed>
void RemoveWhere(RWOrdered& list, Doomed doomed) {
  RWOrdered kept;
  for (size_t i = 0; i < zq::Count(list); ++i) {
    RWCollectable* item = zq::At(list, i);
    if (doomed(item)) {
      delete item;
    } else {
      zq::Append(kept, item);
    }
  }
  list.clear();
  for (size_t i = 0; i < zq::Count(kept); ++i) zq::Append(list, zq::At(kept, i));
  kept.clear();
}

// True when `list` holds an identifier equal to `id`.
bool HoldsId(const RWOrdered& list, const RWCollectable* id) {
  long long value = zq::ValueOf(*static_cast<const CollectableInt64*>(id));
  for (size_t i = 0; i < zq::Count(list); ++i) {
    if (zq::ValueOf(*static_cast<const CollectableInt64*>(zq::At(list, i))) == value) return true;
  }
  return false;
}

}  // namespace

ScGroup::ScGroup(const wchar_t* name, const wchar_t* desc, unsigned int type)
    : m_name(name ? name : L""), m_desc(desc ? desc : L""), m_groupType(type), m_dirty(0) {}

ScGroup::ScGroup(const ScGroup& other)
    : RWCollectable(other),
      m_name(other.m_name),
      m_desc(other.m_desc),
      m_groupType(other.m_groupType),
      m_dirty(other.m_dirty) {
  zq::AppendCopies<CollectableInt64>(other.m_attributes, m_attributes);
  zq::AppendCopies<CollectableInt64>(other.m_events, m_events);
  zq::AppendCopies<ScProperties>(other.m_properties, m_properties);
}

ScGroup& ScGroup::operator=(const ScGroup& other) {
  if (this == &other) return *this;
  ScGroup copy(other);
  RWCollectable::operator=(other);
  m_name = copy.m_name;
  m_desc = copy.m_desc;
  m_groupType = copy.m_groupType;
  m_dirty = copy.m_dirty;
  TakeOver(m_attributes, copy.m_attributes);
  TakeOver(m_events, copy.m_events);
  TakeOver(m_properties, copy.m_properties);
  return *this;
}

ScGroup::ScGroup(ScGroup&& other) noexcept
    : RWCollectable(other),
      m_name(std::move(other.m_name)),
      m_desc(std::move(other.m_desc)),
      m_groupType(other.m_groupType),
      m_dirty(other.m_dirty),
      m_attributes(0),
      m_events(0),
      m_properties(0) {
  m_attributes.swap(other.m_attributes);
  m_events.swap(other.m_events);
  m_properties.swap(other.m_properties);
}

ScGroup& ScGroup::operator=(ScGroup&& other) noexcept {
  if (this == &other) return *this;
  RWCollectable::operator=(other);
  m_name = std::move(other.m_name);
  m_desc = std::move(other.m_desc);
  m_groupType = other.m_groupType;
  m_dirty = other.m_dirty;
  // What this group held goes with `other`.
  m_attributes.swap(other.m_attributes);
  m_events.swap(other.m_events);
  m_properties.swap(other.m_properties);
  return *this;
}

ScGroup::~ScGroup() {
  m_attributes.clearAndDestroy();
  m_events.clearAndDestroy();
  m_properties.clearAndDestroy();
}

RWWString ScGroup::GetGroupName() { return m_name; }
RWWString ScGroup::GetDesc() { return m_desc; }

void ScGroup::SetName(const wchar_t* name) {
  m_name = RWWString(name ? name : L"");
  m_dirty = 1;
}

void ScGroup::SetDesc(const wchar_t* desc) {
  m_desc = RWWString(desc ? desc : L"");
  m_dirty = 1;
}

ScStatus ScGroup::GetAttributes(RWOrdered& list) {
  zq::AppendCopies<CollectableInt64>(m_attributes, list);
  return SC_OK;
}

ScStatus ScGroup::GetEvents(RWOrdered& list) {
  zq::AppendCopies<CollectableInt64>(m_events, list);
  return SC_OK;
}

ScStatus ScGroup::GetProperties(RWOrdered& list) {
  zq::AppendCopies<ScProperties>(m_properties, list);
  return SC_OK;
}

ScStatus ScGroup::SetAttributes(RWOrdered& list) {
  TakeOver(m_attributes, list);
  m_dirty = 1;
  return SC_OK;
}

ScStatus ScGroup::SetEvents(RWOrdered& list) {
  TakeOver(m_events, list);
  m_dirty = 1;
  return SC_OK;
}

ScStatus ScGroup::SetProperties(RWOrdered& list) {
  TakeOver(m_properties, list);
  m_dirty = 1;
  return SC_OK;
}

ScStatus ScGroup::RemoveAttributes(const RWOrdered& list) {
  RemoveWhere(m_attributes, [&](RWCollectable* id) { return HoldsId(list, id); });
  m_dirty = 1;
  return SC_OK;
}

ScStatus ScGroup::RemoveEvents(const RWOrdered& list) {
  RemoveWhere(m_events, [&](RWCollectable* id) { return HoldsId(list, id); });
  m_dirty = 1;
  return SC_OK;
}

ScStatus ScGroup::RemoveProperties(const RWOrdered& list) {
  RemoveWhere(m_properties, [&](RWCollectable* item) {
    std::wstring key = zq::TextOf(static_cast<ScProperties*>(item)->GetKeyname());
    for (size_t i = 0; i < zq::Count(list); ++i) {
      if (zq::TextOf(static_cast<ScProperties*>(zq::At(list, i))->GetKeyname()) == key) {
        return true;
      }
    }
    return false;
  });
  m_dirty = 1;
  return SC_OK;
}
