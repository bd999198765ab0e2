// MyRealm: the typed face of the node list.
#include "tree/my_realm.h"

#include "tree/my_node.h"

// Nodes pass through the inherited untyped pointer list; the unchecked downcasts hold because
// AddNode accepts nothing but MyNode pointers.
MyRealm::MyRealm() = default;

// The base destructor frees just the pointer array, so nodes not deleted here would leak.
MyRealm::~MyRealm() { DestroySubObjects(); }

int MyRealm::AddNode(MyNode* node) { return AddSubObject(node); }

MyNode* MyRealm::RemoveNode(MyNode* node) { return static_cast<MyNode*>(RemoveSubObject(node)); }

MyNode* MyRealm::GetNode(int index) { return static_cast<MyNode*>(GetSubObject(index)); }

int MyRealm::GetNumNodes() { return GetNumSubObjects(); }

MyNode* MyRealm::FindNode(CString* name) { return static_cast<MyNode*>(FindSubObject(name)); }
