// The exported roots of the configuration model and the globals the host and the Parts share.
#pragma once

#include "framework/cstring.h"
#include "iface/zenquil_export.h"
#include "tree/my_res_root.h"
#include "tree/my_root.h"

class MyNode;
class MyRealm;

// The realms of the installation; named "root" by the load.
extern ZENQUIL_API MyRoot Root;
// The node's resource groups.
extern ZENQUIL_API MyResRoot ResRoot;
// The local node and its realm, once loaded; borrowed (Root owns the realm, the realm the node).
extern ZENQUIL_API MyNode* gNode;
extern ZENQUIL_API MyRealm* gRealm;
// The computer name, set by the load, and the realm name, which only the host sets; both are
// handed to every component call.
extern ZENQUIL_API CString gNodeName;
extern ZENQUIL_API CString gRealmName;
// Non-zero: a failed backup shows no message box.
extern ZENQUIL_API int gNoErrors;
// Free for the host; the library never reads it.
extern ZENQUIL_API int gTesting;
