// InstalledNode: the registry paths and the node file of a test installation.
#include "tests/support/installed_node.h"

#include "iface/services.h"

namespace {

const wchar_t kPaths[] = L"SOFTWARE\\Tavex\\KVX\\Run\\Common\\Paths";

}  // namespace

const wchar_t InstalledNode::kNode[] = L"TESTNODE";

InstalledNode::InstalledNode() : m_product(L"Software\\Tavex") {
  ScratchKey::SetText(kPaths, L"NetworkPath", m_folder.Path());
  ScratchKey::SetText(kPaths, L"NodeName", kNode);
  // The installation paths are read once per process; this installation replaces them.
  ReloadKVXPath();
}

bool InstalledNode::WriteRes(const std::string& pluginsJson, const std::string& coresJson) const {
  return m_folder.Write(std::wstring(kNode) + L".res",
                        "{\"format\": 1, \"plugins\": " + pluginsJson + ", \"cores\": " +
                            coresJson + "}");
}

bool InstalledNode::WriteGroups(const std::string& groupsJson) const {
  return m_folder.Write(std::wstring(kNode) + L".grp",
                        "{\"format\": 1, \"groups\": " + groupsJson + "}");
}

std::wstring InstalledNode::NodeFile(const wchar_t* extension) const {
  return m_folder.File(std::wstring(kNode) + extension);
}

std::string InstalledNode::GrpBytes() const {
  std::string bytes;
  ReadFileBytes(NodeFile(L".grp"), bytes);
  return bytes;
}
