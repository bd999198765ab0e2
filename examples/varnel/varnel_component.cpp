// VarnelComponent: properties in the configuration store, their translation and their dialog.
#include "examples/varnel/varnel_component.h"

#include "examples/varnel/varnel_dialog.h"
#include "examples/varnel/varnel_resource_ids.h"
#include "examples/varnel/varnel_settings.h"

namespace {

// The name may be null, since Peek and Poke pass on what they were given; it is then written as
// empty text.
void WriteUnknown(translateStream& out, const wchar_t* name) {
  out << L"Unknown property '" << (name ? name : L"") << L"'.";
}

}  // namespace

// Keeps a reference to the catalog entry, not a copy, so the entry must outlive the component. The
// entries that FindVarnelKind returns are static and do.
VarnelComponent::VarnelComponent(const VarnelKind& kind)
    : VavUvaronent(kind.version, IDI_VARNEL), m_kind(kind) {}

VarnelComponent::~VarnelComponent() = default;

unsigned long VarnelComponent::ComponentDlg(const wchar_t* node, const wchar_t* realm, int) {
  // The dialog lives for this call only: its constructor reads the stored values and its OnOK
  // writes them back, so nothing is cached in the component.
  VarnelDialog dialog(m_kind, node, realm);
  return static_cast<unsigned long>(dialog.DoModal());
}

int VarnelComponent::Translate(const wchar_t* node, const wchar_t* realm, translateStream& out) {
  out << m_kind.tag << L" on node " << node << L", realm " << realm << L":";
  for (int i = 0; i < m_kind.propertyCount; ++i) {
    const VarnelProperty& property = m_kind.properties[i];
    // With nothing stored, "Application Builder" continues the line with "
    // ProjectFolder=C:\Projects, BuildMode=Release, KeepIntermediates=No". The CString that is
    // read lives until the end of the statement, so the pointer taken from it stays valid while it
    // is written.
    out << (i == 0 ? L" " : L", ") << property.name << L"="
        << static_cast<const wchar_t*>(ReadVarnelSetting(m_kind, property));
  }
  return 1;
}

int VarnelComponent::Peek(const wchar_t*, const wchar_t*, const wchar_t* property,
                          translateStream& out) {
  // A null property skips the comparison and fails the look-up below, so it is reported like an
  // unknown name.
  if (property && wcscmp(property, L"?") == 0) {
    for (int i = 0; i < m_kind.propertyCount; ++i) {
      const VarnelProperty& entry = m_kind.properties[i];
      out << (i == 0 ? L"" : L"\r\n") << entry.name << L"="
          << static_cast<const wchar_t*>(ReadVarnelSetting(m_kind, entry));
    }
    return 1;
  }
  const VarnelProperty* entry = FindVarnelProperty(m_kind, property);
  if (!entry) {
    WriteUnknown(out, property);
    return 0;
  }
  out << static_cast<const wchar_t*>(ReadVarnelSetting(m_kind, *entry));
  return 1;
}

int VarnelComponent::Poke(const wchar_t*, const wchar_t*, const wchar_t* name,
                          const wchar_t* value, translateStream& out) {
  const VarnelProperty* entry = FindVarnelProperty(m_kind, name);
  if (!entry) {
    WriteUnknown(out, name);
    return 0;
  }
  // The default is put in before the check. An empty value for BuildMode thus becomes "Release"
  // and is accepted, where the empty text itself matches no choice.
  const wchar_t* stored = VarnelStoredValue(*entry, value);
  if (!VarnelAccepts(*entry, stored)) {
    out << L"'" << stored << L"' is not a value of " << entry->name << L".";
    return 0;
  }
  if (!WriteVarnelSetting(m_kind, *entry, stored)) {
    out << L"The configuration store did not accept " << entry->name << L".";
    return 0;
  }
  out << entry->name << L"=" << stored;
  return 1;
}

int VarnelComponent::isSubsystem() { return 0; }

int VarnelComponent::GetRegistryKey(CString* key) {
  if (!key) return 0;
  *key = VarnelSettingsKey(m_kind);
  return 1;
}

int VarnelComponent::EditProperty(CString* property, CList<CString, CString&>* list, int value) {
  const VarnelProperty* entry =
      property ? FindVarnelProperty(m_kind, static_cast<const wchar_t*>(*property)) : nullptr;
  if (!entry) return 0;
  int count = 0;
  // The position in the list is the index: for StartMode, value 1 stores "Manual". A negative
  // value or one past the end matches no position, so the call only lists the choices. Free text
  // has an empty list and never enters the loop.
  for (const wchar_t* const* choice = entry->choices; *choice; ++choice, ++count) {
    if (list) {
      // The list's argument type is a non-const reference, so a named string is needed here
      // instead of a temporary.
      CString text(*choice);
      list->AddTail(text);
    }
    if (count == value) WriteVarnelSetting(m_kind, *entry, *choice);
  }
  return 1;
}

unsigned long VarnelComponent::GetFlags() { return m_kind.flags; }
