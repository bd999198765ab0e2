// The host's "diff" command: what restoring a backup would change.
#pragma once

// "diff BACKUP [OTHER] [--json]": the differences between backup OTHER (or the live node) and
// backup BACKUP, as a restore of BACKUP would apply them, grouped by area; problems of a
// backup that does not verify come first. `args` ends with a null pointer. Returns 0 when
// there are none, 1 when there are some, 2 for wrong arguments or a name that is no backup
// (the reason on standard error, and under --json also as {"error", "status"} on standard
// output).
int DiffBackups(wchar_t** args);
