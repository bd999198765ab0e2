// MyNode: the typed face of the component list and the ownership of the attribute labels.
#include "tree/my_node.h"

#include "components/my_component.h"

// Forwards component calls to the inherited sub-object list, casting results back to MyComponent;
// the casts hold as long as only components are added to that list.
MyNode::MyNode() : m_attrLabels(HASH_TABLE_SIZE) { LoadAttrs(); }

MyNode::~MyNode() {
  DestroySubObjects();
  // The table holds plain void pointers, so the labels are deleted here, while it still exists.
  void* label = nullptr;
  while (m_attrLabels.FindNext(label)) delete static_cast<CString*>(label);
}

int MyNode::AddComponent(MyComponent* component) { return AddSubObject(component); }

MyComponent* MyNode::RemoveComponent(MyComponent* component) {
  return static_cast<MyComponent*>(RemoveSubObject(component));
}

MyComponent* MyNode::GetComponent(int index) {
  return static_cast<MyComponent*>(GetSubObject(index));
}

int MyNode::GetNumComponents() { return GetNumSubObjects(); }

MyComponent* MyNode::FindComponent(CString* name) {
  return static_cast<MyComponent*>(FindSubObject(name));
}
