// Where the local node's data files lie.
#pragma once

#include "framework/cstring.h"

// The local network path, "\", the local node's default name: the node's files are this
// followed by ".set", ".res" and ".grp".
CString NodeFileBase();
