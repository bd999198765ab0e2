// Where the local node's data files lie.
#pragma once

#include "framework/cstring.h"

// Sets `base` to the local network path, "\", the local node's default name: the node's files
// are `base` followed by ".set", ".res" and ".grp". Returns false, with `base` unchanged, when
// the node name is no plain file name (empty, "." or "..", or holding one of \ / : * ? " < > |
// or a null character), since it would lead the files out of the network path.
bool NodeFileBase(CString& base);
