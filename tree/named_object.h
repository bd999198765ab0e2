// NamedObject: a name plus an ordered list of sub-objects, the base of every model class.
#pragma once

#include "framework/cstring.h"
#include "iface/zenquil_export.h"

// A named object and the sub-objects listed below it, in insertion order. The list is a plain C
// heap array of pointers that grows five slots at a time. A NamedObject never owns its
// sub-objects: the containers derived from it destroy what they hold.
class ZENQUIL_API NamedObject {
 public:
  // Empty name, no array, both counts 0.
  NamedObject();
  // Copies the name only; the copy starts with no sub-objects of its own.
  NamedObject(const NamedObject& source);
  // Replaces the name only; the target keeps its own sub-object list.
  NamedObject& operator=(const NamedObject& source);
  // Releases the array (never the sub-objects), then the name.
  virtual ~NamedObject();

  // A copy of the name.
  CString GetName() const;
  // Replaces the name; siblings may share it.
  void SetName(CString name);

  CString m_name;
  NamedObject** m_objects;  // null until the first sub-object, and after RemoveAllObjects
  int m_numObjects;         // slots in use, from the start of the array
  int m_numFree;            // slots after the used ones that may be filled without growing

 protected:
  // Appends `object` after the last used slot and returns 1; duplicates are kept. Returns 0 and
  // changes nothing when `object` is null or the array cannot grow.
  int AddSubObject(NamedObject* object);
  // Takes the first slot holding this very pointer out of the list, keeping the order of the
  // rest, and returns the pointer, which now belongs to the caller. Null when it is not held.
  NamedObject* RemoveSubObject(NamedObject* object);
  // The first sub-object whose name equals *name ignoring case, or null (also for a null name).
  NamedObject* FindSubObject(CString* name);
  // The sub-object at `index`, or null when the index is negative or not below the count.
  NamedObject* GetSubObject(int index);
  // The number of sub-objects.
  int GetNumSubObjects();
  // Forgets every sub-object without destroying any and releases the array.
  void RemoveAllObjects();
  // Destroys sub-object 0, 1, 2 ... through its virtual destructor until the index runs out;
  // what the containers' destructors do before the NamedObject part goes.
  void DestroySubObjects();
};
