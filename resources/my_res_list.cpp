// MyResList: the typed face of the resource list.
#include "resources/my_res_list.h"

#include "resources/my_resource.h"

// Forwards the typed calls to the inherited sub-object list; the static casts check nothing, so
// only MyResource objects may enter it, even through NamedObject's own methods.
MyResList::MyResList() = default;

MyResList::~MyResList() { DestroySubObjects(); }

int MyResList::AddResource(MyResource* resource) { return AddSubObject(resource); }

MyResource* MyResList::RemoveResource(MyResource* resource) {
  return static_cast<MyResource*>(RemoveSubObject(resource));
}

MyResource* MyResList::GetResource(int index) {
  return static_cast<MyResource*>(GetSubObject(index));
}

int MyResList::GetNumResources() { return GetNumSubObjects(); }

MyResource* MyResList::FindResourceW(CString* name) {
  return static_cast<MyResource*>(FindSubObject(name));
}
