// The size and SHA-256 of a file, computed with the platform's hashing API.
#pragma once

#include <string>

#include "framework/cstring.h"

struct FileDigest {
  unsigned long long size = 0;
  std::string sha256;  // 64 lower-case hexadecimal digits
};

// Reads the whole file `path` (shared for reading) and sets `digest`. Returns false, with
// `digest` unchanged, when the file cannot be opened or read or the hash cannot be computed.
bool DigestFile(const CString& path, FileDigest& digest);

// True when `a` and `b` are the digests of the same bytes.
inline bool SameDigest(const FileDigest& a, const FileDigest& b) {
  return a.size == b.size && a.sha256 == b.sha256;
}
