// Forwarding a component's property reads, writes, translations, dialogs, icon, registry key
// and attribute list to its bound component object.
#include "components/my_component.h"

#include "framework/cwinapp.h"
#include "framework/resource_module.h"
#include "iface/sysconfig.h"
#include "tree/globals.h"  // gNodeName, gRealmName
#include "tree/model_text.h"
#include "win32_resources/own_resources.h"
#include "win32_resources/resource_ids.h"

namespace {

// The text a component wrote into `stream`; a null buffer is an empty text.
CString StreamText(const translateStream& stream) {
  const wchar_t* text = stream.GetBuffer();
  return CString(text ? text : L"");
}

}  // namespace

int MyComponent::Peek(CString property, CString* answer) {
  if (!m_component) return 0;
  translateStream stream;
  // The stream is local to this call, so the text handed back holds nothing from an earlier
  // request.
  int result = m_component->Peek(gNodeName, gRealmName, property, stream);
  if (answer) *answer = StreamText(stream);
  return result;
}

int MyComponent::Poke(CString setting, CString* answer) {
  if (!m_component) return 0;
  // Handled before the split, which would otherwise pass the component an empty name to write.
  if (setting.IsEmpty()) return Peek(L"?", answer);
  int equals = setting.Find(L'=');
  // Find gives the first "=", so later ones stay in the value: "a=b=c" has equals 1, name "a" and
  // value "b=c". "=x" gives an empty name, which is still forwarded.
  CString name = equals < 0 ? setting : setting.Left(equals);
  CString value = equals < 0 ? CString() : setting.Mid(equals + 1);
  translateStream stream;
  int result = m_component->Poke(gNodeName, gRealmName, name, value, stream);
  if (answer) *answer = StreamText(stream);
  return result;
}

int MyComponent::Translate(CString* text) {
  if (!m_component) return 0;
  translateStream stream;
  // The caller's text is output only; what it holds on entry never reaches the component.
  int result = m_component->Translate(gNodeName, gRealmName, stream);
  if (text) *text = StreamText(stream);
  return result;
}

int MyComponent::EditProperty(CString* property, CList<CString, CString&>* list, int value) {
  if (!m_component) return 0;
  // Lives until the return expression has been evaluated, so the library's resources stay current
  // for the whole call.
  ResourceModuleScope libraryResources(m_hLibrary);
  return m_component->EditProperty(property, list, value);
}

unsigned long MyComponent::GeneralDialog(int value) {
  if (!m_component) {
    // Must precede the message box, which looks its string number up in the current resource
    // module.
    OwnResourcesScope ownResources;
    AfxMessageBox(IDS_ZQ_COMPONENT_NOT_LOADED, MB_ICONEXCLAMATION | MB_OK);
    return 0;
  }
  ResourceModuleScope libraryResources(m_hLibrary);
  return m_component->ComponentDlg(gNodeName, gRealmName, value);
}

CString MyComponent::GetRegKey() {
  CString key;
  if (!m_component) return key;
  if (m_component->GetRegistryKey(&key)) return key;
  // A call that answers 0 may still have written to the key, so that text is dropped before the
  // fallback.
  key.Empty();
  if (!m_component->isSubsystem()) return key;
  ScPlugin description(m_isCore != 0);
  description.Load(m_fullName, 0);  // isLoaded tells the outcome
  // The path is taken while the description is still loaded; Unload follows whether or not loading
  // succeeded.
  if (description.isLoaded()) key = ToCString(description.GetPluginPath());
  description.Unload();
  return key;
}

int MyComponent::GetIcon(HICON* icon) {
  HICON loaded = nullptr;
  int result = 0;
  // -1 is tested on the full value, because the mask below would turn it into the ordinary-looking
  // id 65535. An id of 0x10065 is masked to 0x65, that is 101.
  if (m_component && m_component->m_iconId != -1) {
    loaded = LoadIconW(m_hLibrary, MAKEINTRESOURCEW(m_component->m_iconId & 0xFFFF));
    result = 1;
  }
  if (icon) *icon = loaded;
  return result;
}

int MyComponent::GetAttr(int index, CString* id) {
  // The null position for an index outside the list is the range check; GetAt must not be given
  // one.
  POSITION position = m_attrs.FindIndex(index);
  if (!position) return 0;
  if (id) *id = m_attrs.GetAt(position);
  return 1;
}
