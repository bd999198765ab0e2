// Saving one resource group of the model into the node's store, as the editor's Save does, and
// deleting one from it.
#pragma once

#include "framework/cstring.h"

class MyResGroup;
class ScSystem;

// What a save of one group came to.
struct GroupSaveOutcome {
  bool saved;
  // "the group "NAME" is saved", or why the save did not reach the store, in the user's words
  // (without a program name in front).
  CString message;
};

// Writes `group` through `system` (the system the model was loaded from) and tells the running
// subsystem manager; a group without a name is not written at all.
GroupSaveOutcome SaveGroupToStore(ScSystem& system, MyResGroup& group);

// Deletes the stored group of `group`'s stored name through `system` (see
// MyResGroup::DeleteFromStore); the model keeps `group`, now without a stored name. The
// outcome says "the group "NAME" is deleted" or why not.
GroupSaveOutcome DeleteGroupFromStore(ScSystem& system, MyResGroup& group);

// SaveGroupToStore for the terminal: prints that the group is saved (under `json`
// {"saved": NAME}) and returns 0, or tells why the save did not reach the store (see Fail) and
// returns 1.
int SaveGroup(ScSystem& system, MyResGroup& group, bool json);
