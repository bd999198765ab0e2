// MyResRoot: the typed face of the group list and the offer of a free group name.
#include "tree/my_res_root.h"

#include <windows.h>

#include "schedules/my_res_group.h"
#include "win32_resources/own_resources.h"
#include "win32_resources/resource_ids.h"

MyResRoot::MyResRoot() = default;

MyResRoot::~MyResRoot() { DestroySubObjects(); }

int MyResRoot::AddResGroup(MyResGroup* group) { return AddSubObject(group); }

MyResGroup* MyResRoot::RemoveResGroup(MyResGroup* group) {
  return static_cast<MyResGroup*>(RemoveSubObject(group));
}

MyResGroup* MyResRoot::GetResGroup(int index) {
  return static_cast<MyResGroup*>(GetSubObject(index));
}

int MyResRoot::GetNumResGroups() { return GetNumSubObjects(); }

MyResGroup* MyResRoot::FindResGroup(CString* name) {
  return static_cast<MyResGroup*>(FindSubObject(name));
}

void MyResRoot::RemoveAllResGroups() { RemoveAllObjects(); }

CString MyResRoot::GetUniqueName() {
  CString base;
  {
    // The library's own string, even when the host or a component library has a string 100.
    OwnResourcesScope own;
    base.LoadString(IDS_ZQ_NEW_RESOURCE_GROUP);
  }
  CString candidate = base;
  for (int n = 0; FindResGroup(&candidate) != nullptr; ++n) {
    candidate.Format(L"%s%d", static_cast<const wchar_t*>(base), n);
  }
  return candidate;
}
