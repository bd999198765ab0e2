// MakeData: the node, its components, the realm under Root and the resource groups, in one load.
#include "load/make_data.h"

#include <windows.h>


#include "dialogs/cprogress.h"
#include "iface/sysconfig.h"
#include "load/component_discovery.h"
#include "tree/globals.h"
#include "tree/model_text.h"
#include "tree/my_node.h"
#include "tree/my_realm.h"
#include "win32_resources/own_resources.h"

namespace {

// The buffer the computer name is read into, in wide characters.
constexpr DWORD kComputerNameChars = 16;

// The computer's name. When it cannot be read, the node that the system addresses: the model
// then still bears the name of the configuration it holds.
CString ComputerName(ScSystem* system) {
  wchar_t buffer[kComputerNameChars] = {};
  DWORD size = kComputerNameChars;
  if (GetComputerNameW(buffer, &size)) return CString(buffer, static_cast<int>(size));
  return ToCString(system->GetNodeName());
}

// Adds one component per plug-in (isCore 0) or core (1) of `system` to `node`, in the system's
// order, labelling the dialog before and stepping it after each. 0 as soon as the user has
// cancelled, else 1.
int AddSystemComponents(ScSystem* system, MyNode* node, CProgress& progress, int isCore) {
  ScPlugin* plugin = isCore ? system->GetFirstCore() : system->GetFirstPlugin();
  for (; plugin != nullptr; plugin = isCore ? system->GetNextCore() : system->GetNextPlugin()) {
    progress.SetLabel(CString(L"Loading ") + ToCString(plugin->GetLabel()) + L"...");
    AddPluginComponent(plugin, node, isCore);
    if (progress.Update() == 0) return 0;
  }
  return 1;
}

// Everything of MakeData between selecting the resources and removing the dialog.
int BuildModel(ScSystem* system, const CString& realmName, CProgress& progress,
               int showProgress) {
  const CString nodeName = ComputerName(system);
  gNodeName = nodeName;
  if (showProgress) {
    progress.Show();
    progress.SetLabel(CString(L"Loading Configuration Components..."));
    const int items = system->NumOfPlugins() + system->NumOfCores() + system->NumOfGroups();
    // The bar's range is a classic 16-bit one: beyond 32767 items it wraps, as Show's does.
    progress.GetControl().SetRange(0, static_cast<short>(items));
  }

  // Constructed before it is named: its attribute labels are loaded for an empty name.
  MyNode* node = new MyNode();
  gNode = node;
  node->SetName(nodeName);
  if (!AddSystemComponents(system, node, progress, 0)) return 0;
  if (!AddSystemComponents(system, node, progress, 1)) return 0;
  AddLibraryComponents(gNode);

  MyRealm* realm = new MyRealm();
  realm->SetName(realmName);
  realm->AddNode(node);
  gRealm = realm;
  Root.SetName(CString(L"root"));
  Root.AddRealm(realm);
  return ResRoot.LoadResourceGroups(system, &progress);
}

}  // namespace

int MakeData(ScSystem* system, CString realmName, CString, CString, CString, int showProgress) {
  if (system == nullptr) return 0;
  CProgress progress(CString(L"Loading configuration..."), 0, 1, 1);
  int result = 0;
  {
    OwnResourcesScope ownResources;
    result = BuildModel(system, realmName, progress, showProgress);
  }
  progress.Remove();
  return result;
}
