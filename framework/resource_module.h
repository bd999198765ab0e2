// The process-wide current resource module and the chain of extension modules whose resources
// join the host's resource search.
#pragma once

#include <windows.h>

#include "framework/framework_export.h"

// The module in which templates, strings and icons are looked up first. Before anyone sets it,
// it is the process's executable.
FRAMEWORK_API HINSTANCE AfxGetResourceHandle();

// Makes `module` the current resource module. The caller restores the previous one when done.
FRAMEWORK_API void AfxSetResourceHandle(HINSTANCE module);

// Joins `module` to the end of the extension-module chain, searched after the current resource
// module. Adding a module twice keeps one entry.
FRAMEWORK_API void AfxAddExtensionModule(HINSTANCE module);

// Takes `module` out of the chain (a DLL does this when it is unloaded).
FRAMEWORK_API void AfxRemoveExtensionModule(HINSTANCE module);

// The module that holds resource `name` of `type`: the current resource module if it has it,
// else the first extension module that has it, else null.
FRAMEWORK_API HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);

// Makes `module` the current resource module for as long as it lives, then puts back the one
// that was current before (a null module selects the executable, as before anyone set one).
// For the code that must see one module's resources for a while: loading, dialogs, boxes.
class ResourceModuleScope {
 public:
  explicit ResourceModuleScope(HINSTANCE module) : m_previous(AfxGetResourceHandle()) {
    AfxSetResourceHandle(module);
  }
  ResourceModuleScope(const ResourceModuleScope&) = delete;
  ResourceModuleScope& operator=(const ResourceModuleScope&) = delete;
  ~ResourceModuleScope() { AfxSetResourceHandle(m_previous); }

  // The module that was current before, and will be again.
  HINSTANCE previous() const { return m_previous; }

 private:
  HINSTANCE m_previous;
};
