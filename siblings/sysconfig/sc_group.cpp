// Resource groups: names, type and the attribute, event and property objects they own.
#include "iface/sysconfig.h"

#include <algorithm>
#include <utility>

#include "siblings/sysconfig/collection_glue.h"

namespace {

// Moves every object of `from` into `to` (emptied and its objects destroyed first).
void TakeOver(RWOrdered& to, RWOrdered& from) {
  // The two lists must be different objects: with the same one, this would destroy what is about
  // to be moved.
  to.clearAndDestroy();
  for (size_t i = 0; i < zq::Count(from); ++i) zq::Append(to, zq::At(from, i));
  // Only the pointers are dropped, since `to` now owns the objects; destroying them here would
  // leave `to` with dangling pointers.
  from.clear();
}

// Rebuilds `list` without the objects for which `doomed` answers true, destroying those.
template <typename Doomed>
void RemoveWhere(RWOrdered& list, Doomed doomed) {
  RWOrdered kept;
  for (size_t i = 0; i < zq::Count(list); ++i) {
    RWCollectable* item = zq::At(list, i);
    // The predicate runs while the item is still alive; the item is deleted only after it has
    // answered.
    if (doomed(item)) {
      delete item;
    } else {
      zq::Append(kept, item);
    }
  }
  // Both clear calls drop pointers without destroying objects: each survivor is only passing
  // through `kept`, which preserves the order.
  list.clear();
  for (size_t i = 0; i < zq::Count(kept); ++i) zq::Append(list, zq::At(kept, i));
  kept.clear();
}

// True when `list` holds a CollectableInt64 equal to `id`.
bool HoldsId(const RWOrdered& list, long long id) {
  for (size_t i = 0; i < zq::Count(list); ++i) {
    // The cast is unchecked, so the list must hold nothing but CollectableInt64 objects.
    if (zq::ValueOf(*static_cast<const CollectableInt64*>(zq::At(list, i))) == id) return true;
  }
  return false;
}

// Appends a new CollectableInt64 for every identifier of `ids` to `list`.
void AppendIds(const std::vector<long long>& ids, RWOrdered& list) {
  for (long long id : ids) zq::Append(list, new CollectableInt64(zq::MakeId(id)));
}

// The identifiers of the CollectableInt64 objects of `list` in place of those of `ids`; the
// objects are destroyed and `list` is emptied.
void TakeIds(std::vector<long long>& ids, RWOrdered& list) {
  ids.clear();
  ids.reserve(zq::Count(list));
  for (size_t i = 0; i < zq::Count(list); ++i) {
    // Order and duplicates are kept: a list of 5, 7, 5 gives the identifiers 5, 7, 5.
    ids.push_back(zq::ValueOf(*static_cast<const CollectableInt64*>(zq::At(list, i))));
  }
  list.clearAndDestroy();
}

}  // namespace

// A new group starts with m_dirty at 0; the setters, Set and Remove methods raise it to 1.
ScGroup::ScGroup(const wchar_t* name, const wchar_t* desc, unsigned int type)
    : m_name(name ? name : L""), m_desc(desc ? desc : L""), m_groupType(type), m_dirty(0) {}

ScGroup::ScGroup(const ScGroup& other)
    : RWCollectable(other),
      m_name(other.m_name),
      m_desc(other.m_desc),
      m_groupType(other.m_groupType),
      m_dirty(other.m_dirty),
      m_attributes(other.m_attributes),
      m_events(other.m_events) {
  // Attributes and events are plain identifiers and copy by value, but properties are owned
  // objects, so each group needs its own.
  zq::AppendCopies<ScProperties>(other.m_properties, m_properties);
}

ScGroup& ScGroup::operator=(const ScGroup& other) {
  if (this == &other) return *this;
  // The lists are duplicated into `copy` before this group's own are touched. Afterwards TakeOver
  // destroys the old properties and leaves `copy` an empty property list, so its destructor has
  // nothing of ours to destroy.
  ScGroup copy(other);
  RWCollectable::operator=(other);
  m_name = copy.m_name;
  m_desc = copy.m_desc;
  m_groupType = copy.m_groupType;
  m_dirty = copy.m_dirty;
  m_attributes.swap(copy.m_attributes);
  m_events.swap(copy.m_events);
  TakeOver(m_properties, copy.m_properties);
  return *this;
}

ScGroup::ScGroup(ScGroup&& other) noexcept
    : RWCollectable(other),
      m_name(std::move(other.m_name)),
      m_desc(std::move(other.m_desc)),
      m_groupType(other.m_groupType),
      m_dirty(other.m_dirty),
      m_attributes(std::move(other.m_attributes)),
      m_events(std::move(other.m_events)),
      m_properties(0) {
  // Swapping with an empty list leaves `other` owning no properties, so each object is destroyed
  // once.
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
  // The old properties stay alive in `other` until it is destroyed or assigned to, so the source
  // of this move is not left empty.
  m_properties.swap(other.m_properties);
  return *this;
}

// Only the properties need destroying; the identifier vectors free themselves.
ScGroup::~ScGroup() { m_properties.clearAndDestroy(); }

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

// Adds one new object per identifier to whatever `list` already holds. They are separate from the
// group, so changing them has no effect on it, and the caller has to destroy them.
ScStatus ScGroup::GetAttributes(RWOrdered& list) {
  AppendIds(m_attributes, list);
  return SC_OK;
}

ScStatus ScGroup::GetEvents(RWOrdered& list) {
  AppendIds(m_events, list);
  return SC_OK;
}

ScStatus ScGroup::GetProperties(RWOrdered& list) {
  zq::AppendCopies<ScProperties>(m_properties, list);
  return SC_OK;
}

// Consumes the caller's list: its objects are destroyed once their identifiers are read, and it
// comes back empty. The old identifiers are replaced, not merged.
ScStatus ScGroup::SetAttributes(RWOrdered& list) {
  TakeIds(m_attributes, list);
  m_dirty = 1;
  return SC_OK;
}

ScStatus ScGroup::SetEvents(RWOrdered& list) {
  TakeIds(m_events, list);
  m_dirty = 1;
  return SC_OK;
}

// Takes over the property objects themselves rather than copies, so pointers the caller kept now
// refer to objects owned by this group.
ScStatus ScGroup::SetProperties(RWOrdered& list) {
  TakeOver(m_properties, list);
  m_dirty = 1;
  return SC_OK;
}

ScStatus ScGroup::RemoveAttributes(const RWOrdered& list) {
  // Every occurrence goes: removing 2 from 1, 2, 3, 2 leaves 1, 3. The caller's list is only read,
  // and m_dirty is set even when nothing matched.
  m_attributes.erase(std::remove_if(m_attributes.begin(), m_attributes.end(),
                                    [&](long long id) { return HoldsId(list, id); }),
                     m_attributes.end());
  m_dirty = 1;
  return SC_OK;
}

ScStatus ScGroup::RemoveEvents(const RWOrdered& list) {
  m_events.erase(std::remove_if(m_events.begin(), m_events.end(),
                                [&](long long id) { return HoldsId(list, id); }),
                 m_events.end());
  m_dirty = 1;
  return SC_OK;
}

ScStatus ScGroup::RemoveProperties(const RWOrdered& list) {
  // Properties match by key name alone; values and description play no part, so a property
  // carrying just the key is enough to name the one to remove.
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
