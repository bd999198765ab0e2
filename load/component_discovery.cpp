// Component discovery from the system configuration and from the component-library table.
#include "load/component_discovery.h"

#include <windows.h>

#include <memory>

#include "common/win32_owners.h"
#include "components/debug_trace.h"
#include "components/my_component.h"
#include "iface/collections.h"
#include "iface/config_store.h"
#include "iface/sysconfig.h"
#include "tree/my_node.h"
#include "tree/model_text.h"

namespace {

// A list filled with new objects that are destroyed with it.
class OwnedObjects {
 public:
  OwnedObjects() = default;
  ~OwnedObjects() { m_list.clearAndDestroy(); }
  OwnedObjects(const OwnedObjects&) = delete;
  OwnedObjects& operator=(const OwnedObjects&) = delete;
  RWOrdered& list() { return m_list; }

 private:
  RWOrdered m_list;
};

// Hands `component` to `node`, which owns it from then on; if the node refuses it, it is
// destroyed here rather than leaked.
void AddToNode(MyNode* node, std::unique_ptr<MyComponent> component) {
  MyComponent* raw = component.release();
  if (!node->AddComponent(raw)) delete raw;
}

const int kNameChars = 256;  // value names up to 255 characters and the terminator
const int kDataChars = 256;  // value data up to 256 wide characters, terminator included

}  // namespace

void AddPluginComponent(ScPlugin* plugin, MyNode* node, int isCore) {
  if (!plugin || !node) return;
  std::unique_ptr<MyComponent> component(new MyComponent(isCore, 1));
  component->SetName(ToCString(plugin->GetLabel()));
  component->SetFullName(plugin->GetPluginName());

  // The package copies are ours; only the first one counts.
  OwnedObjects packages;
  plugin->GetSWPackages(packages.list());
  if (packages.list().entries() == 0) return;
  auto* package = static_cast<ScSWPackage*>(packages.list()[0]);
  component->SetLibrary(ToCString(package->GetLibFileName()));
  CString tag(package->GetTag().data());
  if (tag.IsEmpty() || tag == L" ") return;

  component->SetLibraryTag(tag);
  component->LoadComponentFuncs();
  AddToNode(node, std::move(component));
}

void AddLibraryComponents(MyNode* node) {
  if (!node) return;
  Config store(CONFIG_RUNTIME_STORE);
  CString keyName = ToCString(store.GetRunPath()) + L"\\CFG\\libs\\";
  zq::UniqueHkey key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyName, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
    return;

  for (DWORD index = 0;; ++index) {
    wchar_t name[kNameChars];
    // One slot beyond what the registry may fill, for data handed back without a terminator.
    wchar_t data[kDataChars + 1];
    DWORD nameChars = kNameChars;
    DWORD dataBytes = kDataChars * sizeof(wchar_t);
    if (RegEnumValueW(key.get(), index, name, &nameChars, nullptr, nullptr,
                      reinterpret_cast<BYTE*>(data), &dataBytes) != ERROR_SUCCESS)
      break;
    // Whatever the value's type, its bytes are read as wide text, and never past them.
    data[dataBytes / sizeof(wchar_t)] = L'\0';
    CString tag(name, static_cast<int>(nameChars));
    CString library(data);

    std::unique_ptr<MyComponent> component(new MyComponent(0, 0));
    component->SetLibrary(library);
    component->SetLibraryTag(tag);
    component->SetName(tag);
    DebugTrace(L"Component created: Subsystem: '%s' Tag: '%s' Lib: '%s'",
               static_cast<const wchar_t*>(tag), static_cast<const wchar_t*>(tag),
               static_cast<const wchar_t*>(library));
    component->LoadComponentFuncs();
    AddToNode(node, std::move(component));
  }
}
