// The installation's root and network paths, read from the registry once and on request.
#include "iface/services.h"

#include <string>

#include "common/registry_text.h"
#include "common/rw_text.h"

namespace {

// `read` records that the registry was asked, not that anything was found: a missing value stays
// missing until ReloadKVXPath asks again.
struct InstallationPaths {
  bool read = false;
  bool haveRoot = false;
  bool haveNetwork = false;
  std::wstring root;
  std::wstring network;
};

InstallationPaths& Paths() {
  static InstallationPaths paths;
  return paths;
}

// Reads both values afresh; a missing one becomes empty.
void ReadPaths(InstallationPaths& paths) {
  paths.root.clear();
  paths.network.clear();
  paths.haveRoot = zq::ReadMachineText(SV_PATHS_KEY, L"RootPath", paths.root);
  paths.haveNetwork = zq::ReadMachineText(SV_PATHS_KEY, L"NetworkPath", paths.network);
  paths.read = true;
}

InstallationPaths& CurrentPaths() {
  InstallationPaths& paths = Paths();
  if (!paths.read) ReadPaths(paths);
  return paths;
}

}  // namespace

// The path is assigned even when the value is missing, so the caller's old text is replaced in
// either case.
SvStatus GetRootPath(RWWString& path) {
  const InstallationPaths& paths = CurrentPaths();
  path = zq::ToRW(paths.root);
  return paths.haveRoot ? SV_OK : SV_ERR_NOT_FOUND;
}

SvStatus GetLNetworkPath(RWWString& path) {
  const InstallationPaths& paths = CurrentPaths();
  path = zq::ToRW(paths.network);
  return paths.haveNetwork ? SV_OK : SV_ERR_NOT_FOUND;
}

// Reads again even when the paths are already held. Success needs both values, while each getter
// reports only on its own: with just the root present this returns SV_ERR_NOT_FOUND, yet
// GetRootPath still returns SV_OK.
SvStatus ReloadKVXPath() {
  InstallationPaths& paths = Paths();
  ReadPaths(paths);
  return paths.haveRoot && paths.haveNetwork ? SV_OK : SV_ERR_NOT_FOUND;
}
