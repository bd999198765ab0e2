// The durable rewrite that the commit anchors time (whole files are read and written with the
// tests' own helpers of tests/support/scratch_folder.h).
#pragma once

#include <string>

#include "tests/support/scratch_folder.h"

// Replaces `path` durably with `bytes`, the least a safe commit of a node file must do: under
// the writers' lock file "<path>.lock" (opened without sharing, gone when closed), the bytes
// written to "<path>.tmp", flushed to the disk, and moved over `path`.
bool RewriteDurably(const std::wstring& path, const std::string& bytes);
