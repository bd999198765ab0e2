// The product installed over a test installation, as the editor meets it on a machine.
#pragma once

#include "tests/support/installed_node.h"

// Runs the product's installation (install()), marks version 8.1 as built, points the
// installation's root path at `node`'s folder and has the paths read again. False when the
// installation fails.
bool InstallProductOver(const InstalledNode& node);
