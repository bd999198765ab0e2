// The anchor of group loading: a node's ".grp" read whole, parsed by nlohmann::json and the
// groups built straight from the parsed text, with nothing in between.
#pragma once

#include <string>

#include "framework/cstring.h"
#include "tree/my_res_root.h"

// Appends to `root` one group per stored group of the file `path`, as group loading makes it:
// names, type, description, attribute, property and event keys, and one schedule per set with
// its days bit-scanned from the digits and its resources on node `node`. Sets are taken to have
// distinct names, as generated ones do. False when the file cannot be read or parsed.
bool LeanLoadGroups(const std::wstring& path, const CString& node, MyResRoot& root);
