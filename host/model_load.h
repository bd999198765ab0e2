// Loading the local node's model as the editor does at start-up, and clearing it again.
#pragma once

#include <string>

#include "framework/cstring.h"

class ScSystem;

// The realm the editor puts the local node in, in the window, the terminal and the demo alike.
constexpr const wchar_t* kLocalRealmName = L"Local realm";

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

// BuildModel for the terminal: 1 when the model was built, else 0 after telling (see Fail, under
// --json when `json`) which step failed and, for an unreadable store, which node file.
int LoadModel(ScSystem& system, const wchar_t* realmName, int showProgress, bool json = false);

// The full path of the default node's file with `extension` (".res", ".grp", ".set") in the
// installation's network path.
std::wstring NodeFilePath(const wchar_t* extension);

// The path of the first of the default node's files that does not load (".res", then ".grp",
// then ".set", as ScSystem::Load reads them), or empty when all of them load.
std::wstring UnreadableNodeFile();

// Destroys everything a load built (the realms below Root with their nodes and components, a
// node a cancelled load left outside any realm, the groups of ResRoot) and empties the globals
// that point into it, so that the next load starts from nothing, as it does in a new process.
void ClearModel();
