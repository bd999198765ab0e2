// MyResList: a list of resources of the system configuration.
#pragma once

#include "iface/zenquil_export.h"
#include "tree/named_object.h"

class MyResource;

// The container of resources; it owns them and destroys them with itself. Not copyable.
class ZENQUIL_API MyResList : public NamedObject {
 public:
  MyResList();
  MyResList(const MyResList&) = delete;
  MyResList& operator=(const MyResList&) = delete;
  // Destroys every resource it holds.
  ~MyResList() override;

  // Appends `resource` (duplicates kept) and takes it over; 1, or 0 for null or no memory.
  int AddResource(MyResource* resource);
  // Takes the first occurrence of `resource` out and hands it back; null if not held.
  MyResource* RemoveResource(MyResource* resource);
  // The resource at `index`, or null outside 0..count-1.
  MyResource* GetResource(int index);
  // The number of resources.
  int GetNumResources();
  // The first resource whose label equals *name ignoring case, or null.
  MyResource* FindResourceW(CString* name);
};
