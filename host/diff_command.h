// The host's "diff" command: what restoring a backup would change.
#pragma once

#include <string>
#include <vector>

struct CommandLine;

// "diff BACKUP [OTHER] [--json]": the differences between backup OTHER (or the live node) and
// backup BACKUP, as a restore of BACKUP would apply them, grouped by area; problems of a
// backup that does not verify come first. Returns 0 when there are none, 1 when there are
// some, 2 for a name that is no backup (told as host/cli.h tells failures).
int DiffBackups(const CommandLine& line, const std::vector<std::wstring>& values);
