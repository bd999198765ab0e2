// The restore: putting a backup's run-time key and node files back onto the local node.
#pragma once

#include "framework/cstring.h"
#include "iface/zenquil_export.h"

// Restores the backup `name` (a folder name in the backup root, not a path). Loads its
// "tavex.reg" into the twin key "Software\TavexTemp", asks the user about the two product
// versions (OK goes on), replaces the live run-time key "Software\Tavex\KVX\Run" with the
// backup's while keeping this machine's installation-paths key, runs Morvex.dll's set-up, has
// the installation paths read anew and copies "node.set", "node.res" and "node.grp" back over
// the node's files. Returns 0 when it ran to its end with the ".res" and ".grp" files copied;
// 2 when `name` is not a plain folder name or has no "tavex.reg", when the user cancels, when
// the backup's run-time key cannot be saved, or when a node file copy fails. Leaves the twin
// key and the working files "C:Run.reg" and "C:Paths.reg" behind; undoes nothing.
ZENQUIL_API long DoRestore(CString name);
