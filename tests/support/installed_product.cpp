// The product installed over a test installation.
#include "tests/support/installed_product.h"

#include "iface/product_keys.h"
#include "iface/services.h"
#include "install/install_hooks.h"
#include "tests/support/scratch_key.h"

// Runs install() first and writes the registry values only when it returned 0; ReloadKVXPath comes
// last so that it reads the new root path.
bool InstallProductOver(const InstalledNode& node) {
  if (install() != 0) return false;
  ScratchKey::SetText(ZQ_VERSIONS_KEY L"\\8.1", L"Build", L"1");
  ScratchKey::SetText(ZQ_PATHS_KEY, L"RootPath", node.Folder().Path());
  ReloadKVXPath();
  return true;
}
