// ZENQUIL's entry point: joins the library's resources to the host's resource search.
#include <windows.h>

#include "framework/resource_module.h"

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(module);
    AfxAddExtensionModule(module);
  } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
    // Only on FreeLibrary: at process exit the framework may already be gone.
    AfxRemoveExtensionModule(module);
  }
  return TRUE;
}
