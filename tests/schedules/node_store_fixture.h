// A node store written by hand into a scratch folder, and the system configuration read from it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "iface/sysconfig.h"
#include "tests/support/scratch_folder.h"

// The 72 hexadecimal digits of a day map with the slot runs (first, last inclusive) set.
inline std::string DayMapHex(const std::vector<std::pair<int, int>>& runs) {
  int digits[72] = {};
  for (const auto& run : runs) {
    for (int slot = run.first; slot <= run.second; ++slot) digits[slot / 4] |= 8 >> (slot % 4);
  }
  std::string hex;
  for (int digit : digits) hex += "0123456789abcdef"[digit];
  return hex;
}

// `count` day maps, all clear except map `index` with `runs`, as a JSON array.
inline std::string DayMapsJson(int count, int index, const std::vector<std::pair<int, int>>& runs) {
  std::string json = "[";
  for (int i = 0; i < count; ++i) {
    if (i > 0) json += ", ";
    json += "\"" + DayMapHex(i == index ? runs : std::vector<std::pair<int, int>>()) + "\"";
  }
  return json + "]";
}

// A node "NODEA" in a scratch folder: the test writes its group file, Load reads the node.
class NodeStore {
 public:
  static constexpr const wchar_t* kNode = L"NODEA";

  // Writes "NODEA.res" without plug-ins or cores and "NODEA.grp" with `groupsJson` (a JSON
  // array of groups). False when a file cannot be written.
  bool WriteGroups(const std::string& groupsJson) const {
    return m_folder.Write(std::wstring(kNode) + L".res",
                          R"({"format": 1, "plugins": [], "cores": []})") &&
           m_folder.Write(std::wstring(kNode) + L".grp",
                          "{\"format\": 1, \"groups\": " + groupsJson + "}");
  }

  // Loads the node into `system` (levels 3, no settings); the store's status.
  ScStatus Load(ScSystem& system) const {
    return system.Load(3, 3, 3, 0, kNode, m_folder.Path().c_str());
  }

  const std::wstring& Folder() const { return m_folder.Path(); }

 private:
  ScratchFolder m_folder;
};
