// A scope during which another module is the framework's current resource module.
#pragma once

#include <windows.h>

#include "framework/resource_module.h"

// Makes `module` the current resource module on construction and puts back the one that was
// current before on destruction, on every path out of the scope.
class ResourceModuleScope {
 public:
  explicit ResourceModuleScope(HINSTANCE module) : m_previous(AfxGetResourceHandle()) {
    AfxSetResourceHandle(module);
  }
  ~ResourceModuleScope() { AfxSetResourceHandle(m_previous); }
  ResourceModuleScope(const ResourceModuleScope&) = delete;
  ResourceModuleScope& operator=(const ResourceModuleScope&) = delete;

 private:
  HINSTANCE m_previous;
};
