// ResourceModuleGuard: puts the framework's current resource module back when a test scope ends.
#pragma once

#include "framework/resource_module.h"

class ResourceModuleGuard {
 public:
  ResourceModuleGuard() : m_saved(AfxGetResourceHandle()) {}
  ResourceModuleGuard(const ResourceModuleGuard&) = delete;
  ResourceModuleGuard& operator=(const ResourceModuleGuard&) = delete;
  ~ResourceModuleGuard() { AfxSetResourceHandle(m_saved); }

  HINSTANCE saved() const { return m_saved; }

 private:
  HINSTANCE m_saved;
};
