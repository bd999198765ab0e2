// The node's attribute labels: collected from every plug-in and core of the system
// configuration and looked up by identifier text.
#include "iface/sysconfig.h"
#include "tree/my_node.h"
#include "tree/model_text.h"

void MyNode::LoadAttrs() {
  ScSystem system(-1, -1, -1, 1, nullptr, nullptr);
  CString name = GetName();
  system.Load(-1, 3, 3, 0, name, nullptr);  // a node that does not load has no plug-ins
  for (ScPlugin* plugin = system.GetFirstPlugin(); plugin; plugin = system.GetNextPlugin()) {
    LoadPluginAttrs(plugin);
  }
  for (ScPlugin* core = system.GetFirstCore(); core; core = system.GetNextCore()) {
    LoadPluginAttrs(core);
  }
}

void MyNode::LoadPluginAttrs(ScPlugin* plugin) {
  RWOrdered attributes;
  plugin->GetAttributes(attributes);
  for (size_t i = 0; i < attributes.entries(); ++i) {
    auto* attribute = static_cast<ScAttributes*>(attributes[i]);
    auto* label = new CString(ToCString(attribute->GetLabel()));
    if (!m_attrLabels.Add(label, IdText(attribute->GetAttribid()))) delete label;
  }
  attributes.clearAndDestroy();
}

int MyNode::GetAttrLabel(CString id, CString* label) {
  void* found = nullptr;
  int result = m_attrLabels.Find(id, found);
  if (!result) return 0;
  if (label) *label = *static_cast<CString*>(found);
  return result;
}
