// The editor's start-up load: the node's store, then the model built from it.
#include "host/model_load.h"

#include "framework/cstring.h"
#include "host/console.h"
#include "iface/sysconfig.h"
#include "load/make_data.h"
#include "tree/globals.h"

int LoadModel(ScSystem& system, const wchar_t* realmName, int showProgress) {
  ScStatus status = system.Load(-1, -1, -1, 1, nullptr, nullptr);
  if (status != SC_OK) {
    Print(L"zqedit: the node's configuration could not be read (status %I64d)\n",
          static_cast<long long>(status));
    return 0;
  }
  gRealmName = realmName;
  if (MakeData(&system, gRealmName, L"", L"", L"", showProgress) != 1) {
    Print(L"zqedit: the model could not be built (the load was cancelled)\n");
    return 0;
  }
  return 1;
}
