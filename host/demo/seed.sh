#!/usr/bin/env bash
# Seeds the demo installation in the current WINEPREFIX: the installation paths in the registry
# and a node store for the node "DEMONODE". Run by ./zq demo and ./zq edit; safe to run again.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
: "${WINEPREFIX:?run through ./zq demo}"

paths='HKLM\SOFTWARE\Tavex\KVX\Run\Common\Paths'
wine reg add "$paths" /v RootPath /t REG_SZ /d 'C:\Tavex' /f >/dev/null
wine reg add "$paths" /v NetworkPath /t REG_SZ /d 'C:\Tavex\Network' /f >/dev/null
wine reg add "$paths" /v NodeName /t REG_SZ /d DEMONODE /f >/dev/null

network="$WINEPREFIX/drive_c/Tavex/Network"
mkdir -p "$network"
cp "$here/DEMONODE.res" "$network/DEMONODE.res"
# Groups are the user's edits: seed them only once.
[ -f "$network/DEMONODE.grp" ] || cp "$here/DEMONODE.grp" "$network/DEMONODE.grp"
