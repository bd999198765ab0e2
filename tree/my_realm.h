// MyRealm: a realm of the installation, holding its nodes.
#pragma once

#include "iface/zenquil_export.h"
#include "tree/named_object.h"

class MyNode;

// The container of nodes; it owns them and destroys them with itself. Not copyable.
class ZENQUIL_API MyRealm : public NamedObject {
 public:
  MyRealm();
  MyRealm(const MyRealm&) = delete;
  MyRealm& operator=(const MyRealm&) = delete;
  // Destroys every node it holds (and so their components).
  ~MyRealm() override;

  // Appends `node` (duplicates kept) and takes it over; 1, or 0 for null or no memory.
  int AddNode(MyNode* node);
  // Takes the first occurrence of `node` out and hands it back to the caller; null if not held.
  MyNode* RemoveNode(MyNode* node);
  // The node at `index`, or null outside 0..count-1.
  MyNode* GetNode(int index);
  // The number of nodes.
  int GetNumNodes();
  // The first node whose name equals *name ignoring case, or null.
  MyNode* FindNode(CString* name);
};
