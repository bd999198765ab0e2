// The local node's data files in the installation's network path.
#include "backup/node_files.h"

#include "iface/services.h"

namespace {

CString FromRW(const RWWString& text) {
  return CString(text.data(), static_cast<int>(text.length()));
}

}  // namespace

CString NodeFileBase() {
  RWWString network;
  GetLNetworkPath(network);
  LocalInfo local;
  return FromRW(network) + L"\\" + FromRW(local.GetDefaultNodeName());
}
