#!/usr/bin/env bash
# Seeds the demo installation in the current WINEPREFIX: the installation paths in the registry
# and a node store for this machine's node (named after the computer, as the editor's load
# names it). Run by ./zq demo and ./zq edit; safe to run again. With --fresh (the demo, which
# walks through the default installation) the groups start from the seed again. Leaves the
# stamp "zq-demo-seed.stamp" in the prefix, with the node's name, for ./zq to tell a prefix
# already seeded from these files.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
: "${WINEPREFIX:?run through ./zq demo}"

# The installed product version, which a restore compares with the backup's.
wine reg add 'HKLM\SOFTWARE\Tavex\Corvane\4.2' /f >/dev/null

paths='HKLM\SOFTWARE\Tavex\KVX\Run\Common\Paths'
wine reg add "$paths" /v RootPath /t REG_SZ /d 'C:\Tavex' /f >/dev/null
wine reg add "$paths" /v NetworkPath /t REG_SZ /d 'C:\Tavex\Network' /f >/dev/null

node=$(wine cmd /c 'echo %COMPUTERNAME%' </dev/null 2>/dev/null | tr -d '\r\n')
[ -n "$node" ] || { echo "seed: cannot read the computer name" >&2; exit 1; }
network="$WINEPREFIX/drive_c/Tavex/Network"
mkdir -p "$network"
cp "$here/node.res" "$network/$node.res"
# Groups are the user's edits: seed them only once, unless asked to start afresh.
if [ "${1:-}" = --fresh ] || [ ! -f "$network/$node.grp" ]; then
  cp "$here/node.grp" "$network/$node.grp"
fi
echo "$node" >"$WINEPREFIX/zq-demo-seed.stamp"
