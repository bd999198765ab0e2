// Morvex.dll stand-in: checks the run-time key that a restore has just put in place and records
// the installation root it was set up against; fails on demand with a text of the test's.
#include <windows.h>

#include <string>

#include "common/registry_text.h"
#include "common/win32_owners.h"
#include "iface/morvex.h"
#include "iface/product_keys.h"
#include "tools/morvex/morvex_controls.h"

namespace {

const wchar_t kRunKey[] = ZQ_RUN_KEY;
const wchar_t kPathsKey[] = ZQ_PATHS_KEY;

bool KeyExists(const wchar_t* path) {
  zq::UniqueHkey key;
  return RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, key.put()) == ERROR_SUCCESS;
}

bool Record(const std::wstring& rootPath) {
  zq::UniqueHkey key;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, MORVEX_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE, nullptr, key.put(), nullptr) != ERROR_SUCCESS) {
    return false;
  }
  return RegSetValueExW(key.get(), MORVEX_SEEN_ROOT_VALUE, 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(rootPath.c_str()),
                        static_cast<DWORD>((rootPath.size() + 1) * sizeof(wchar_t))) ==
         ERROR_SUCCESS;
}

}  // namespace

// Returns 0 after a set-up; 1 with `error` set to the reason when it fails.
extern "C" __declspec(dllexport) int __cdecl Morvex(RWWString* error) {
  std::wstring failure;
  if (zq::ReadMachineText(MORVEX_KEY, MORVEX_FAIL_VALUE, failure) && !failure.empty()) {
    if (error) *error = failure.c_str();
    return 1;
  }
  if (!KeyExists(kRunKey)) {
    if (error) *error = L"the run-time key " ZQ_RUN_KEY L" is missing";
    return 1;
  }
  std::wstring root;
  zq::ReadMachineText(kPathsKey, L"RootPath", root);
  if (!Record(root)) {
    if (error) *error = L"the set-up could not be recorded";
    return 1;
  }
  return 0;
}
