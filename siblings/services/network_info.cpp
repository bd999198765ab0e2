// The local node's default name and the node list of a multinode installation.
#include "iface/services.h"

#include <windows.h>

#include <nlohmann/json.hpp>
#include <string>

#include "common/registry_text.h"
#include "common/rw_text.h"
#include "common/utf8_text.h"

LocalInfo::LocalInfo() {}

// A non-empty NodeName in the registry wins over the computer name; if neither can be had, the
// result is empty.
RWWString LocalInfo::GetDefaultNodeName() {
  std::wstring name;
  if (zq::ReadMachineText(SV_PATHS_KEY, L"NodeName", name) && !name.empty()) {
    return zq::ToRW(name);
  }
  wchar_t computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  if (!GetComputerNameW(computer, &size)) return RWWString(L"");
  return RWWString(computer);
}

NodeInfo::NodeInfo(const wchar_t* name) : m_name(name ? name : L"") {}

RWWString NodeInfo::GetNodeName() { return m_name; }

Multinode::Multinode() {}

namespace {

// The node names of a multinode description: {"format": 1, "nodes": ["A", "B"]}, each name a
// non-empty string. False for anything else.
bool ParseNodeList(const std::string& bytes, std::vector<std::wstring>& names) {
  // With exceptions turned off, malformed text gives a discarded document, which the next line
  // tests.
  nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  auto format = doc.find("format");
  // The type is checked before the number is fetched, so "1" as a string and 1.0 are both refused.
  if (format == doc.end() || !format->is_number_integer() || format->get<long long>() != 1) {
    return false;
  }
  auto nodes = doc.find("nodes");
  if (nodes == doc.end() || !nodes->is_array()) return false;
  // Names collect here first, so one bad entry, as in ["A", ""], fails the list and leaves `names`
  // as it was. An empty array is accepted.
  std::vector<std::wstring> found;
  for (const nlohmann::json& node : *nodes) {
    std::wstring name;
    if (!node.is_string() || !zq::FromUtf8(node.get<std::string>(), name) || name.empty()) {
      return false;
    }
    found.push_back(name);
  }
  names.swap(found);
  return true;
}

}  // namespace

// The old list is dropped before anything is read, so after a failure the object holds no nodes
// and IsMultinode gives 0.
SvStatus Multinode::ReadMultinodeFile() {
  m_nodes.clear();
  RWWString folder;
  GetLNetworkPath(folder);
  std::wstring path = zq::FromRW(folder);
  // A folder that already ends in either kind of slash gets no second one.
  if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
  path += SV_MULTINODE_FILE;
  std::string bytes;
  if (zq::ReadWholeFile(path, bytes) != ERROR_SUCCESS) return SV_ERR_NOT_FOUND;
  std::vector<std::wstring> names;
  if (!ParseNodeList(bytes, names)) return SV_ERR_FORMAT;
  for (const std::wstring& name : names) m_nodes.emplace_back(name.c_str());
  return SV_OK;
}

// A single listed node is enough for 1; a valid file with an empty list gives 0.
int Multinode::IsMultinode() { return m_nodes.empty() ? 0 : 1; }

int Multinode::GetNumofNodes() { return static_cast<int>(m_nodes.size()); }

// The node stays owned by this object, and the next ReadMultinodeFile ends its life, so callers
// must not free it or keep it across that call.
NodeInfo* Multinode::GetNodeInfo(int index) {
  if (index < 0 || index >= GetNumofNodes()) return nullptr;
  return &m_nodes[static_cast<size_t>(index)];
}
