// The catalog of Varnel's components: tags, versions, capability flags and properties.
#include "examples/varnel/varnel_catalog.h"

#include <cwchar>

#include "iface/plugin_support.h"

namespace {

const wchar_t* const kAnyText[] = {nullptr};
const wchar_t* const kBuildModes[] = {L"Debug", L"Release", nullptr};
const wchar_t* const kStartModes[] = {L"Automatic", L"Manual", L"Disabled", nullptr};
const wchar_t* const kYesNo[] = {L"Yes", L"No", nullptr};

// Varnel's components are registered libraries, not subsystems: their flags only decide whether
// the editor offers a dialog and a property filter, and say what else they do not offer.
const VarnelKind kKinds[] = {
    {L"Application Builder", 3, COMP_NO_RESOURCES | COMP_NO_ADVANCED, 3,
     {{L"ProjectFolder", L"Project folder", L"C:\\Projects", kAnyText},
      {L"BuildMode", L"Build mode", L"Release", kBuildModes},
      {L"KeepIntermediates", L"Keep intermediate files", L"No", kYesNo}}},
    {L"General", 2, COMP_NO_RESOURCES | COMP_PROP_FILTER, 2,
     {{L"Description", L"Description", L"", kAnyText},
      {L"StartMode", L"Start mode", L"Automatic", kStartModes}}},
    {L"Locale", 1, COMP_NO_RESOURCES | COMP_NO_ADVANCED | COMP_PROP_FILTER, 3,
     {{L"Language", L"Language", L"en-US", kAnyText},
      {L"DateFormat", L"Date format", L"yyyy-MM-dd", kAnyText},
      {L"TimeFormat", L"Time format", L"HH:mm", kAnyText}}},
};

}  // namespace

const VarnelKind* FindVarnelKind(const wchar_t* tag) {
  if (!tag) return nullptr;
  for (const VarnelKind& kind : kKinds)
    if (wcscmp(kind.tag, tag) == 0) return &kind;
  return nullptr;
}

const VarnelProperty* FindVarnelProperty(const VarnelKind& kind, const wchar_t* name) {
  if (!name) return nullptr;
  for (int i = 0; i < kind.propertyCount; ++i)
    if (wcscmp(kind.properties[i].name, name) == 0) return &kind.properties[i];
  return nullptr;
}

const wchar_t* VarnelStoredValue(const VarnelProperty& property, const wchar_t* value) {
  return (value && *value) ? value : property.defaultValue;
}

bool VarnelAccepts(const VarnelProperty& property, const wchar_t* value) {
  if (!property.choices[0]) return true;
  for (const wchar_t* const* choice = property.choices; *choice; ++choice)
    if (value && wcscmp(*choice, value) == 0) return true;
  return false;
}
