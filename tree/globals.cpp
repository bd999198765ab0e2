// The exported globals, defined in one place so that they are constructed in the order listed
// (and destroyed in the reverse order at unload).
#include "tree/globals.h"

MyRoot Root;
MyResRoot ResRoot;
CString gNodeName;
CString gRealmName;

// Zero-initialised data, ready before any constructor runs.
MyNode* gNode = nullptr;
MyRealm* gRealm = nullptr;
int gNoErrors = 0;
int gTesting = 0;
