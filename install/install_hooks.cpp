// The installation hooks, in exactly the order of store calls the installation relies on.
#include "install/install_hooks.h"

#include "iface/config_store.h"

namespace {

const unsigned int kAnyAccess = 0xFFFFFFFF;

}  // namespace

int install() {
  Config store(CONFIG_RUNTIME_STORE);
  store.Insert(L"CFG", kAnyAccess);
  store.Open(L"CFG", kAnyAccess);
  store.Insert(L"Libs", kAnyAccess);
  store.Insert(L"Settings", kAnyAccess);
  store.Open(L"CFG\\Libs", kAnyAccess);
  store.InsertField(L"Application Builder", L"Varnel", CONFIG_FIELD_TEXT);
  store.InsertField(L"General", L"Varnel", CONFIG_FIELD_TEXT);
  store.InsertField(L"Locale", L"Varnel", CONFIG_FIELD_TEXT);
  return 0;
}

int uninstall() {
  Config store(CONFIG_RUNTIME_STORE);
  store.Open(L"CFG", kAnyAccess);
  store.DropTable(nullptr);
  return 0;
}
