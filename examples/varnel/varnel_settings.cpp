// Varnel's properties as text fields of the configuration store, one table per component.
#include "examples/varnel/varnel_settings.h"

#include "iface/config_store.h"

namespace {

const unsigned int kAnyAccess = 0xFFFFFFFF;

// The component's table, from the store's base.
CString TablePath(const VarnelKind& kind) { return CString(L"CFG\\Settings\\") + kind.tag; }

}  // namespace

CString VarnelSettingsKey(const VarnelKind& kind) {
  Config store(CONFIG_RUNTIME_STORE);
  return CString(store.GetRunPath().data()) + L"\\" + TablePath(kind);
}

CString ReadVarnelSetting(const VarnelKind& kind, const VarnelProperty& property) {
  Config store(CONFIG_RUNTIME_STORE);
  RWWString value;
  if (store.Open(TablePath(kind), kAnyAccess) != SC_OK) return CString(property.defaultValue);
  if (store.GetField(property.name, value) != SC_OK) return CString(property.defaultValue);
  return CString(value.data());
}

bool WriteVarnelSetting(const VarnelKind& kind, const VarnelProperty& property,
                        const wchar_t* value) {
  Config store(CONFIG_RUNTIME_STORE);
  // "CFG\Settings" is made at installation; without it nothing is stored. The component's own
  // table is made on first use.
  if (store.Open(L"CFG\\Settings", kAnyAccess) != SC_OK) return false;
  if (store.Insert(kind.tag, kAnyAccess) != SC_OK) return false;
  if (store.Open(TablePath(kind), kAnyAccess) != SC_OK) return false;
  return store.InsertField(property.name, value, CONFIG_FIELD_TEXT) == SC_OK;
}
