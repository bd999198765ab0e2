// MyRoot: the typed face of the realm list.
#include "tree/my_root.h"

#include "tree/my_realm.h"

// Realms live in the inherited list in insertion order, and these wrappers give its untyped
// operations the MyRealm type.
MyRoot::MyRoot() = default;

MyRoot::~MyRoot() { DestroySubObjects(); }

int MyRoot::AddRealm(MyRealm* realm) { return AddSubObject(realm); }

// Later realms shift down: with three held, removing index 1 makes the former index 2 answer
// GetRealm(1).
MyRealm* MyRoot::RemoveRealm(MyRealm* realm) {
  return static_cast<MyRealm*>(RemoveSubObject(realm));
}

MyRealm* MyRoot::GetRealm(int index) { return static_cast<MyRealm*>(GetSubObject(index)); }

int MyRoot::GetNumRealms() { return GetNumSubObjects(); }

MyRealm* MyRoot::FindRealm(CString* name) { return static_cast<MyRealm*>(FindSubObject(name)); }
