// The current resource module and the extension-module chain, shared by every module of the
// process because this DLL is loaded once.
#include "framework/resource_module.h"

#include "framework/resource_module_internal.h"

#include <algorithm>
#include <vector>

namespace {

// Null stands for the executable; AfxGetResourceHandle does the translation.
HINSTANCE g_resourceModule;

// The list is built on first use, so a module may join during its own static initialization
// without depending on the order of initialization.
std::vector<HINSTANCE>& ExtensionModules() {
  static std::vector<HINSTANCE> modules;
  return modules;
}

}  // namespace

HINSTANCE AfxGetResourceHandle() {
  return g_resourceModule ? g_resourceModule : GetModuleHandleW(nullptr);
}

void AfxSetResourceHandle(HINSTANCE module) { g_resourceModule = module; }

void AfxAddExtensionModule(HINSTANCE module) {
  auto& modules = ExtensionModules();
  if (module && std::find(modules.begin(), modules.end(), module) == modules.end())
    modules.push_back(module);
}

void AfxRemoveExtensionModule(HINSTANCE module) {
  auto& modules = ExtensionModules();
  modules.erase(std::remove(modules.begin(), modules.end(), module), modules.end());
}

// `hasIt` runs while the chain is being iterated, so it must not add or remove extension modules:
// that could invalidate the loop. The current module may also be in the chain, in which case a
// miss asks it twice.
HINSTANCE framework_internal::FindResourceModule(const std::function<bool(HINSTANCE)>& hasIt) {
  HINSTANCE current = AfxGetResourceHandle();
  if (current && hasIt(current)) return current;
  for (HINSTANCE module : ExtensionModules())
    if (module && hasIt(module)) return module;
  return nullptr;
}

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type) {
  return framework_internal::FindResourceModule(
      [&](HINSTANCE module) { return FindResourceW(module, name, type) != nullptr; });
}
