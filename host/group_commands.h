// The commands that take a node's groups out as text and put them back, and one-off edits:
// export, import, schedule set and delete. Each gets its command line and its values (the words
// after the command's name, trimmed) and returns the exit status (see host/cli.h).
#pragma once

#include <string>
#include <vector>

struct CommandLine;

// "export [GROUP...]": the document of host/group_text.h on standard output, of every group of
// the node or of the groups named, in the node's order. 1 for a name the node has no group of.
int ExportGroups(const CommandLine& line, const std::vector<std::wstring>& values);

// "import FILE [--dry-run] [--yes]": reads and checks the whole document first (every problem
// told with its line and field; then nothing changes, 1), prints what it changes (each group
// added, changed with what differs, the ranges before and after, or unchanged), then, unless
// --dry-run or nothing changes, asks for consent and stores every added and changed group in
// one commit, all or none; the subsystem manager is told once per stored group.
int ImportGroups(const CommandLine& line, const std::vector<std::wstring>& values);

// "schedule set GROUP SCHEDULE RANGES...": replaces the days of the group's schedule by the range
// texts given and saves the group.
int SetSchedule(const CommandLine& line, const std::vector<std::wstring>& values);

// "delete GROUP [--yes]": after consent, deletes the group from the node's store.
int DeleteGroup(const CommandLine& line, const std::vector<std::wstring>& values);
