// Reading a product version: the last sub-key that the registry enumerates.
#include "backup/product_version.h"

#include <windows.h>

#include "common/win32_owners.h"

// Walks the sub-keys by index and overwrites `version` with each name, so the last one enumerated
// is left when the enumeration stops.
bool ReadProductVersion(const wchar_t* key, CString& version) {
  version.Empty();
  zq::UniqueHkey product;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_ALL_ACCESS, product.put()) != ERROR_SUCCESS) {
    return false;
  }
  wchar_t name[256];
  for (DWORD index = 0;; ++index) {
    // RegEnumKeyExW replaces this size with the length of the name, so each call needs it set
    // anew.
    DWORD length = sizeof name / sizeof name[0];
    if (RegEnumKeyExW(product.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      return true;
    }
    version = CString(name, static_cast<int>(length));
  }
}
