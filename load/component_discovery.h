// Component discovery: the node's configuration components from the plug-ins and cores of the
// system configuration and from the configuration store's component-library table.
#pragma once

class MyNode;
class ScPlugin;

// Adds one component for `plugin` (a plug-in, or a core when `isCore` is non-zero) to `node`:
// named with the plug-in's label, full name its plug-in name, library and tag from its first
// software package, bound to that library, and added whether or not binding succeeded. A plug-in
// without packages, or whose first package's tag is empty or one blank, adds nothing. Reads the
// plug-in only; the system configuration keeps it.
void AddPluginComponent(ScPlugin* plugin, MyNode* node, int isCore);

// Adds one bound (or, if binding fails, unbound) component to `node` per value of
// HKEY_LOCAL_MACHINE\<run path>\CFG\libs\ in enumeration order: the value name is tag and name,
// the data the library path. Enumeration stops at the first value whose name does not fit 255
// characters or whose data does not fit 256 wide characters; a missing key adds nothing.
void AddLibraryComponents(MyNode* node);
