// Loading the local node's model as the editor does at start-up, and clearing it again.
#pragma once

#include "framework/cstring.h"

class ScSystem;

// How a load ended.
enum class ModelLoad {
  kBuilt,       // the store was read and the whole model built
  kUnreadable,  // the node's store could not be read; the model was not touched
  kCancelled,   // the user pressed Cancel in the progress dialog
};

// Reads the installation's default node into `system`, names the realm `realmName` (also in
// gRealmName, which component calls pass on) and builds the model with MakeData, showing its
// progress dialog when `showProgress` is non-zero. When the model is not built, `problem` gets
// why in the user's words (without a program name in front).
ModelLoad BuildModel(ScSystem& system, const wchar_t* realmName, int showProgress,
                     CString* problem);

// BuildModel for the terminal: 1 when the model was built, else 0 with a line saying which step
// failed.
int LoadModel(ScSystem& system, const wchar_t* realmName, int showProgress);

// Destroys everything a load built (the realms below Root with their nodes and components, a
// node a cancelled load left outside any realm, the groups of ResRoot) and empties the globals
// that point into it, so that the next load starts from nothing, as it does in a new process.
void ClearModel();
