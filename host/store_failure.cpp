// The words for the node store's failures, shared by the load and the save.
#include "host/store_failure.h"

// Maps a store status to a fixed phrase. The texts are string literals, so the caller frees
// nothing and may keep the pointer. BuildModel sets the phrase after a colon, which is why each
// starts in lower case and has no full stop. A status without its own case gets the default.
const wchar_t* StoreFailure(ScStatus status) {
  switch (status) {
    case SC_ERR_EXISTS:
      return L"another group is already stored under that name";
    case SC_ERR_LOCKED:
      return L"another program kept the node's store locked; try again";
    case SC_ERR_IO:
      return L"a node file could not be read or replaced (another program may hold it open)";
    case SC_ERR_PARSE:
      return L"a node file is not well-formed JSON";
    case SC_ERR_FORMAT:
      return L"a node file holds something that is not node configuration";
    case SC_ERR_VERSION:
      return L"a node file has a newer format than this editor reads";
    case SC_ERR_NOT_FOUND:
      return L"a node file or the store folder is missing";
    case SC_ERR_ARG:
      return L"the group holds something the store cannot take";
    case SC_ERR_MEMORY:
      return L"a node file is too big for the memory this program has left";
    default:
      return L"the store refused it";
  }
}
