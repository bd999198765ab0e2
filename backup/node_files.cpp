// The local node's data files in the installation's network path.
#include "backup/node_files.h"

#include <cwchar>

#include "iface/services.h"
#include "tree/model_text.h"

namespace {

// The node store's own rule for node names.
bool IsPlainFileName(const CString& name) {
  if (name.IsEmpty() || name == L"." || name == L"..") return false;
  if (static_cast<int>(wcslen(name)) != name.GetLength()) return false;
  return wcspbrk(name, L"\\/:*?\"<>|") == nullptr;
}

}  // namespace

bool NodeFileBase(CString& base) {
  RWWString network;
  GetLNetworkPath(network);
  LocalInfo local;
  const CString node = ToCString(local.GetDefaultNodeName());
  if (!IsPlainFileName(node)) return false;
  base = ToCString(network) + L"\\" + node;
  return true;
}
