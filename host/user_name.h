// Who runs the editor, for the log line of a backup.
#pragma once

#include "framework/cstring.h"

// The name of the user the process runs as; "zqedit" when it cannot be read.
CString CurrentUserName();
