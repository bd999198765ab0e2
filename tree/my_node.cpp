// MyNode: the typed face of the component list and the ownership of the attribute labels.
#include "tree/my_node.h"

namespace {
// Every table of the system is created with this size.
constexpr int kTableSize = 31;

// MyComponent (components/) derives from NamedObject alone, so a component and its NamedObject
// part share one address; the node converts between them without the full class.
NamedObject* AsObject(MyComponent* component) {
  return reinterpret_cast<NamedObject*>(component);
}
MyComponent* AsComponent(NamedObject* object) { return reinterpret_cast<MyComponent*>(object); }
}  // namespace

MyNode::MyNode() : m_attrLabels(kTableSize) { LoadAttrs(); }

MyNode::~MyNode() {
  DestroySubObjects();
  void* label = nullptr;
  while (m_attrLabels.FindNext(label)) delete static_cast<CString*>(label);
}

int MyNode::AddComponent(MyComponent* component) { return AddSubObject(AsObject(component)); }

MyComponent* MyNode::RemoveComponent(MyComponent* component) {
  return AsComponent(RemoveSubObject(AsObject(component)));
}

MyComponent* MyNode::GetComponent(int index) { return AsComponent(GetSubObject(index)); }

int MyNode::GetNumComponents() { return GetNumSubObjects(); }

MyComponent* MyNode::FindComponent(CString* name) { return AsComponent(FindSubObject(name)); }
