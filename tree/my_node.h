// MyNode: a node of a realm, holding its configuration components and its attribute labels.
#pragma once

#include "iface/plugin_support.h"
#include "iface/zenquil_export.h"
#include "tree/named_object.h"

class MyComponent;
class ScPlugin;

// The container of the node's components, which it owns and destroys with itself, and the
// node's attribute labels: m_attrLabels files a heap CString label under each attribute
// identifier's "%I64x" text. Not copyable.
class ZENQUIL_API MyNode : public NamedObject {
 public:
  // Empty name, no components, an attribute table of size 31, then LoadAttrs().
  MyNode();
  MyNode(const MyNode&) = delete;
  MyNode& operator=(const MyNode&) = delete;
  // Destroys every component, then every label string, then the table.
  ~MyNode() override;

  // Appends `component` (duplicates kept) and takes it over; 1, or 0 for null or no memory.
  int AddComponent(MyComponent* component);
  // Takes the first occurrence of `component` out and hands it back; null if not held.
  MyComponent* RemoveComponent(MyComponent* component);
  // The component at `index`, or null outside 0..count-1.
  MyComponent* GetComponent(int index);
  // The number of components.
  int GetNumComponents();
  // The first component whose name equals *name ignoring case, or null.
  MyComponent* FindComponent(CString* name);

  // Attribute labels (components/node_attributes.cpp).
  // Adds the label of every attribute of every plug-in, then every core, of the node's system
  // configuration (the node named like this node; an empty name is the default node). Nothing
  // is removed first: a second call adds a second entry per attribute. A configuration that
  // does not load adds nothing.
  void LoadAttrs();
  // Looks `id` ("%I64x" text, compared exactly) up. Found: sets *label to a copy of its label
  // and returns non-zero. Not found: returns 0 and leaves *label untouched.
  int GetAttrLabel(CString id, CString* label);

  hashTable m_attrLabels;  // attribute identifier text -> owned CString* label

 private:
  // Adds a new label string for each attribute that `plugin` describes, in its order.
  void LoadPluginAttrs(ScPlugin* plugin);
};
