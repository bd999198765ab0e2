// The editor's start-up load: the node's store, then the model built from it.
#include "host/model_load.h"

#include <vector>

#include "host/cli.h"
#include "host/store_failure.h"
#include "iface/services.h"
#include "iface/sysconfig.h"
#include "load/make_data.h"
#include "schedules/my_res_group.h"
#include "tree/globals.h"
#include "tree/my_node.h"
#include "tree/my_realm.h"

// Reads the node's store into an ScSystem, has MakeData build the model from it, and puts a
// failure into words. LoadModel wraps this for the terminal and, when the store was unreadable,
// loads it again piece by piece to name the file at fault. ClearModel is the way back: it empties
// Root and ResRoot and resets the globals that point into the model.
ModelLoad BuildModel(ScSystem& system, const wchar_t* realmName, int showProgress,
                     CString* problem) {
  ScStatus status = system.Load(-1, -1, -1, 1, nullptr, nullptr);
  if (status != SC_OK) {
    problem->Format(L"the node's configuration could not be read: %s (status %I64d)",
                    StoreFailure(status), static_cast<long long>(status));
    return ModelLoad::kUnreadable;
  }
  // Set only once the store has been read, so an unreadable store leaves the old name in place.
  gRealmName = realmName;
  if (MakeData(&system, gRealmName, L"", L"", L"", showProgress) != 1) {
    *problem = L"the model could not be built (the load was cancelled)";
    return ModelLoad::kCancelled;
  }
  return ModelLoad::kBuilt;
}

int LoadModel(ScSystem& system, const wchar_t* realmName, int showProgress, bool json) {
  CString problem;
  const ModelLoad load = BuildModel(system, realmName, showProgress, &problem);
  if (load == ModelLoad::kBuilt) return 1;
  Fail(json, kExitFailed, static_cast<const wchar_t*>(problem),
       load == ModelLoad::kUnreadable ? UnreadableNodeFile() : std::wstring());
  return 0;
}

std::wstring NodeFilePath(const wchar_t* extension) {
  RWWString folder;
  GetLNetworkPath(folder);
  NodeInfo local(nullptr);
  return std::wstring(folder.data()) + L"\\" + local.GetDefaultNodeName().data() + extension;
}

// Uses an ScSystem of its own, so the caller's stays as it is. The first load that fails decides
// the answer, so the order matters. The result is empty if all three succeed, for instance when a
// lock that stopped BuildModel is gone by now.
std::wstring UnreadableNodeFile() {
  ScSystem probe;
  if (probe.Load(-1, -1, 0, 0, nullptr, nullptr) != SC_OK) return NodeFilePath(L".res");
  if (probe.LoadGroups(1, 1, nullptr, nullptr) != SC_OK) return NodeFilePath(L".grp");
  if (probe.Load(0, 0, 0, 1, nullptr, nullptr) != SC_OK) return NodeFilePath(L".set");
  return L"";
}

void ClearModel() {
  bool nodeInRealm = false;
  while (MyRealm* realm = Root.GetRealm(0)) {
    // The search for gNode must come before the realm is deleted, because it walks the realm's
    // nodes.
    for (int n = 0; MyNode* node = realm->GetNode(n); ++n) nodeInRealm |= node == gNode;
    delete Root.RemoveRealm(realm);
  }
  // A load cancelled among the plug-ins leaves its node to the caller.
  if (gNode && !nodeInRealm) delete gNode;
  gNode = nullptr;
  gRealm = nullptr;
  Root.SetName(L"");
  std::vector<MyResGroup*> groups;
  // The pointers are collected first, since ResRoot can no longer list the groups once it is
  // emptied; they are deleted only after it has let go of them.
  for (int g = 0; MyResGroup* group = ResRoot.GetResGroup(g); ++g) groups.push_back(group);
  ResRoot.RemoveAllResGroups();
  for (MyResGroup* group : groups) delete group;
}
