// ResourceModuleGuard: puts the framework's current resource module back when a test scope ends,
// whatever the test selected in between.
#pragma once

#include "framework/resource_module.h"

class ResourceModuleGuard : public ResourceModuleScope {
 public:
  ResourceModuleGuard() : ResourceModuleScope(AfxGetResourceHandle()) {}

  // The module that was current when the guard was made.
  HINSTANCE saved() const { return previous(); }
};
