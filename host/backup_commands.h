// The host's commands over the backup root: listing the backups and verifying one.
#pragma once

#include <string>
#include <vector>

struct CommandLine;

// "backups [--json]": each folder of the backup root with the date it was made, its log line
// (user and comment) and whether it verifies. Returns 0.
int ListBackups(const CommandLine& line, const std::vector<std::wstring>& values);

// "verify NAME [--json]": checks the backup NAME without changing anything and prints what is
// wrong. Returns 0 when it verifies, 1 when it would not restore, 3 when it reads back but has
// no integrity record to verify it against.
int VerifyOneBackup(const CommandLine& line, const std::vector<std::wstring>& values);

// Before "backup COMMENT" makes its backup: says on standard error when the backup log cannot
// keep `comment` exactly, and what its line will read instead. The backup is made all the same.
void TellWhenTheLogAltersTheComment(const wchar_t* comment);
