// MyResource: one resource of the system configuration, a value that schedules keep copies of.
#pragma once

#include "framework/clist.h"
#include "framework/cstring.h"
#include "iface/zenquil_export.h"
#include "tree/named_object.h"

// A resource: its label is the NamedObject name (the sub-object list is not used), with its key
// name, its node and the keys of its type's attributes, events and properties. Copies share
// nothing with their source.
class ZENQUIL_API MyResource : public NamedObject {
 public:
  // Empty name, key name and node name; three empty lists.
  MyResource();
  // An empty resource that is then assigned from `source`.
  MyResource(MyResource& source);
  // Copies the name, the attribute, event and property lists (each emptied, then refilled in
  // order), the node name and the key name. Returns this resource.
  MyResource& operator=(MyResource& source);
  // Releases the lists, the strings and the NamedObject part.
  ~MyResource() override;

  CString m_keyName;                        // key name in the system configuration
  CString m_nodeName;                       // owning node; empty when loaded for the whole system
  CList<CString, CString&> m_attributes;    // attribute identifiers as "%I64x" text
  CList<CString, CString&> m_events;        // event identifiers as "%I64x" text
  CList<CString, CString&> m_properties;    // property key names
};
