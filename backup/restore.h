// The restore: putting a backup's run-time key and node files back onto the local node.
#pragma once

#include "framework/cstring.h"
#include "iface/zenquil_export.h"

// Restores the backup `name` (a folder name in the backup root, not a path). First checks, without
// changing anything, that the node name is a plain file name and that the backup would restore
// whole (its "tavex.reg" a whole saved tree of "Software\Tavex", its node files readable, its
// integrity record, when it has one, matching; without one the user is told that it could not be
// verified). Installs only the bytes that this check read: "tavex.reg" is loaded from a copy
// held against them, the node files are staged as copies held against them, and a backup that
// changed in any file since the check (while the version question was open, say) stops the
// restore before any live change. Loads "tavex.reg" into the twin key "Software\TavexTemp",
// asks the user about the two product versions (OK goes on), saves this machine's
// installation-paths key and the backup's run-time key to the working files "C:Paths.reg" and
// "C:Run.reg", replaces the live run-time key "Software\Tavex\KVX\Run" with the backup's, runs Morvex.dll's set-up, puts the
// machine's paths back, has them read anew and replaces "node.set" (when the backup has one),
// "node.res" and "node.grp" over the node's files. Returns 0 when all of it was done; 2 when
// `name` is not a plain folder name or has no "tavex.reg" (silently), when a check fails, when
// the user cancels, when a working file cannot be saved (nothing live changed in these cases),
// or when a later step fails: then the live run-time key and the node files are put back as
// they were and a box names the step. The Morvex step's outcome never changes the result.
// Leaves the twin key and the working files behind, and nothing else: no copy or set-aside
// file stays, whatever the attributes of the node's files; a node file that was read-only
// before is read-only after, with the backup's content.
ZENQUIL_API long DoRestore(CString name);
