// The installation hooks: registering and removing the library's components in the
// configuration store.
#pragma once

#include "iface/zenquil_export.h"

extern "C" {

// Creates the table "CFG" at the store's base with the tables "Libs" and "Settings" inside it,
// and writes the text fields "Application Builder", "General" and "Locale", each with the value
// "Varnel", into "CFG\Libs". Every store status is ignored; the result is always 0.
ZENQUIL_API int install();

// Drops the store's table "CFG" with everything inside it. Every store status is ignored; the
// result is always 0, also when nothing was installed.
ZENQUIL_API int uninstall();

}
