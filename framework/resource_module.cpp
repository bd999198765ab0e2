// The current resource module and the extension-module chain, shared by every module of the
// process because this DLL is loaded once.
#include "framework/resource_module.h"

#include <algorithm>
#include <vector>

namespace {

HINSTANCE g_resourceModule;

std::vector<HINSTANCE>& ExtensionModules() {
  static std::vector<HINSTANCE> modules;
  return modules;
}

bool HasResource(HINSTANCE module, LPCWSTR name, LPCWSTR type) {
  return module && FindResourceW(module, name, type) != nullptr;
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

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type) {
  HINSTANCE current = AfxGetResourceHandle();
  if (HasResource(current, name, type)) return current;
  for (HINSTANCE module : ExtensionModules())
    if (HasResource(module, name, type)) return module;
  return nullptr;
}
