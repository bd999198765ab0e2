// The installation-path and network-information libraries: where the installation and the node
// files live, the default node's name and the nodes of a multinode installation.
#pragma once

#include <vector>

#include "iface/collections.h"
#include "iface/product_keys.h"
#include "iface/services_export.h"

// Statuses: 0 is success.
typedef long long SvStatus;
constexpr SvStatus SV_OK = 0;
constexpr SvStatus SV_ERR_NOT_FOUND = 1;  // a registry value or file that is not there
constexpr SvStatus SV_ERR_FORMAT = 2;     // a file or message that is not what it must be
constexpr SvStatus SV_ERR_ARG = 3;        // a null or unusable argument
constexpr SvStatus SV_ERR_IO = 4;         // writing failed

// Registry key (below HKEY_LOCAL_MACHINE) with the installation's paths and the machine's node
// name: values "RootPath", "NetworkPath" and, optionally, "NodeName".
#define SV_PATHS_KEY ZQ_PATHS_KEY
// The multinode description file in the network path.
#define SV_MULTINODE_FILE L"multinode.json"

// Fill `path` with the installation's root path or its local network path (the folder of the
// node files), as last read from the registry (read on first use and by ReloadKVXPath). Return
// SV_OK, or SV_ERR_NOT_FOUND with `path` emptied when the value is not there.
SERVICES_API SvStatus GetRootPath(RWWString& path);
SERVICES_API SvStatus GetLNetworkPath(RWWString& path);
// Reads both paths from the registry again. Returns SV_OK, or SV_ERR_NOT_FOUND when either is
// missing (the missing one is then empty).
SERVICES_API SvStatus ReloadKVXPath();

// The local machine.
class LocalInfo {
 public:
  SERVICES_API LocalInfo();
  SERVICES_ACCESSOR LocalInfo(const LocalInfo& other);
  SERVICES_ACCESSOR LocalInfo& operator=(const LocalInfo& other);
  virtual ~LocalInfo() {}
  // The default node's name: the "NodeName" value of the paths key when it is a non-empty
  // text, otherwise the computer name (empty when neither can be read).
  SERVICES_API RWWString GetDefaultNodeName();
};

// One node of the installation.
class NodeInfo : public LocalInfo {
 public:
  // A node called `name` (null: empty).
  SERVICES_API explicit NodeInfo(const wchar_t* name);
  ~NodeInfo() override {}
  SERVICES_API RWWString GetNodeName();

 private:
  RWWString m_name;
};

// The nodes of a multinode installation, from SV_MULTINODE_FILE in the network path.
class Multinode {
 public:
  // No nodes; not a multinode installation until a file says so.
  SERVICES_API Multinode();
  SERVICES_ACCESSOR Multinode(const Multinode& other);
  SERVICES_ACCESSOR Multinode& operator=(const Multinode& other);
  virtual ~Multinode() {}
  // Reads the file anew. Returns SV_OK; SV_ERR_NOT_FOUND when there is no file (a single-node
  // installation) or SV_ERR_FORMAT when it is not a valid description: both leave no nodes.
  SERVICES_API SvStatus ReadMultinodeFile();
  // Non-zero when the file read last listed at least one node.
  SERVICES_API int IsMultinode();
  SERVICES_API int GetNumofNodes();
  // Node `index` (0 .. GetNumofNodes() - 1), owned by this object; null outside that range.
  SERVICES_API NodeInfo* GetNodeInfo(int index);

 private:
  std::vector<NodeInfo> m_nodes;
};
