// Whole-file reading and writing for the generated stores, the checks and the anchors.
#pragma once

#include <string>

// Writes `bytes` to `path`, replacing the file. False when it cannot be written whole.
bool WriteWholeFile(const std::wstring& path, const std::string& bytes);
// Reads the whole file `path` into `bytes`. False when it cannot be read.
bool ReadWholeFile(const std::wstring& path, std::string& bytes);
// Replaces `path` durably with `bytes`, the least a safe commit of a node file must do: under
// the writers' lock file "<path>.lock" (opened without sharing, gone when closed), the bytes
// written to "<path>.tmp", flushed to the disk, and moved over `path` write-through.
bool RewriteDurably(const std::wstring& path, const std::string& bytes);
