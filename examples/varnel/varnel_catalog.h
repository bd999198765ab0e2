// What Varnel serves: its three components and the properties each keeps.
#pragma once

// One property of a component: its name, what the settings dialog calls it, the value it has
// until set, and the values it accepts (null-terminated list; an empty list accepts any text).
struct VarnelProperty {
  const wchar_t* name;
  const wchar_t* label;
  const wchar_t* defaultValue;
  const wchar_t* const* choices;
};

// Every property list of one component has at most this many entries.
constexpr int kVarnelMaxProperties = 3;

// One component of the library, found by its tag.
struct VarnelKind {
  const wchar_t* tag;
  int version;
  unsigned long flags;
  int propertyCount;
  VarnelProperty properties[kVarnelMaxProperties];
};

// The component served under `tag` (compared exactly), or null.
const VarnelKind* FindVarnelKind(const wchar_t* tag);

// The property `name` of `kind` (compared exactly), or null.
const VarnelProperty* FindVarnelProperty(const VarnelKind& kind, const wchar_t* name);

// What is stored when `value` is given for `property`: the default for a null or empty value,
// else the value itself.
const wchar_t* VarnelStoredValue(const VarnelProperty& property, const wchar_t* value);

// True when `property` accepts `value` (as VarnelStoredValue gives it).
bool VarnelAccepts(const VarnelProperty& property, const wchar_t* value);
