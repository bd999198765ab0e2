// The configuration load driver: the whole model of the local node built from a loaded system
// configuration.
#pragma once

#include "framework/cstring.h"
#include "iface/zenquil_export.h"

class ScSystem;

// Builds the model of the local node from *system, which is only read and stays the caller's:
// gNodeName becomes the computer name and gNode a new node of that name holding one component
// per plug-in, then per core, of the system, then one per entry of the configuration store's
// component-library table; a new realm named `realmName` takes the node and becomes gRealm;
// Root is named "root" and takes the realm; ResRoot gets every resource group of the system.
// `nodeName` and the two arguments after it are accepted and not used: the node is always
// named after the computer. With `showProgress` non-zero a progress dialog with a Cancel
// button steps once per plug-in, core and group; 0 loads without any window and without a way
// to cancel. The library's own module is the resource module throughout; the caller's is put
// back before returning. Nothing built by an earlier call is cleared.
// Returns 1 when everything was loaded. Returns 0 when the user cancelled: during the plug-ins
// or cores gNode is then a node with the components added so far that belongs to no realm
// (nor to anyone else: the caller may destroy it), and gRealm, Root and ResRoot are as they
// were; during the groups the realm is in place and the groups read so far stay. A null system
// returns 0 and changes nothing.
ZENQUIL_API int MakeData(ScSystem* system, CString realmName, CString nodeName, CString unused1,
                         CString unused2, int showProgress);
