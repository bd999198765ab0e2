// Loading the local node's model as the editor does at start-up.
#pragma once

class ScSystem;

// Reads the installation's default node into `system`, names the realm `realmName` (also in
// gRealmName, which component calls pass on) and builds the model with MakeData, showing its
// progress dialog when `showProgress` is non-zero. Returns 1 when the store loaded and the
// model was built, else 0 (with a line on the terminal saying which step failed).
int LoadModel(ScSystem& system, const wchar_t* realmName, int showProgress);
