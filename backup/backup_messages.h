// The message boxes of the backup and the restore.
#pragma once

#include <windows.h>

// Shows `text` with the MB_ buttons `type` through the framework, with ZENQUIL's own module as
// the resource module meanwhile, and answers the button pressed (0 when no box could be shown).
int ShowBackupMessage(const wchar_t* text, UINT type);
