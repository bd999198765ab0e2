// Emptying a resource group's schedule sets on every node of the installation.
#include "schedules/my_res_group.h"

#include "iface/services.h"
#include "iface/sysconfig.h"

void MyResGroup::EraseGroupSets() {
  Multinode multinode;
  multinode.ReadMultinodeFile();
  ScSystem system(-1, -1, -1, 1, nullptr, nullptr);
  ScGroupSchSetList noSets;
  auto eraseOn = [&](const RWWString& node) {
    // One system object serves the nodes in turn, so the name is set before each load.
    system.SetNodeName(node.data());
    system.LoadGroups(1, 1, nullptr, nullptr);
    // Goes by the stored name, so a renamed but unwritten group still has its own sets emptied;
    // DeleteFromStore clears m_origName only afterwards.
    system.ReplaceGroupSet(m_origName, noSets);
    system.UpdateGroups(1);
  };
  if (multinode.IsMultinode()) {
    for (int i = 0; i < multinode.GetNumofNodes(); ++i) {
      eraseOn(multinode.GetNodeInfo(i)->GetNodeName());
    }
    return;
  }
  // Without a multinode setup, the default node is the only one emptied.
  NodeInfo local(nullptr);
  eraseOn(local.GetDefaultNodeName());
}
