// MyRoot: the top of the configuration tree, holding the realms.
#pragma once

#include "iface/zenquil_export.h"
#include "tree/named_object.h"

class MyRealm;

// The container of realms; it owns them and destroys them with itself. Not copyable.
class ZENQUIL_API MyRoot : public NamedObject {
 public:
  MyRoot();
  MyRoot(const MyRoot&) = delete;
  MyRoot& operator=(const MyRoot&) = delete;
  // Destroys every realm it holds (and so their nodes and components).
  ~MyRoot() override;

  // Appends `realm` (duplicates kept) and takes it over; 1, or 0 for null or no memory.
  int AddRealm(MyRealm* realm);
  // Takes the first occurrence of `realm` out and hands it back to the caller; null if not held.
  MyRealm* RemoveRealm(MyRealm* realm);
  // The realm at `index`, or null outside 0..count-1.
  MyRealm* GetRealm(int index);
  // The number of realms.
  int GetNumRealms();
  // The first realm whose name equals *name ignoring case, or null.
  MyRealm* FindRealm(CString* name);
};
