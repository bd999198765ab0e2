// Saving one resource group of the model into the node's store, as the editor's Save does.
#pragma once

class MyResGroup;
class ScSystem;

// Writes `group` through `system` (the system the model was loaded from) and tells the running
// subsystem manager. Prints that the group is saved and returns 0, or prints why the save did
// not reach the store and returns 1; a group without a name is not written at all.
int SaveGroup(ScSystem& system, MyResGroup& group);
