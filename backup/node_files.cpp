// The local node's data files in the installation's network path.
#include "backup/node_files.h"

#include <cwchar>

#include "iface/services.h"

namespace {

CString FromRW(const RWWString& text) {
  return CString(text.data(), static_cast<int>(text.length()));
}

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
  const CString node = FromRW(local.GetDefaultNodeName());
  if (!IsPlainFileName(node)) return false;
  base = FromRW(network) + L"\\" + node;
  return true;
}
