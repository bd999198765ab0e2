// Comparing two run-time keys as a restore replaces one by the other.
#pragma once

#include "backup/backup_diff.h"
#include "iface/registry_tree.h"

// The path of this machine's installation paths below the run-time key, which a restore keeps.
extern const wchar_t* const kKeptPathsKey;

// The part of `tree` at and below `path` (a key path below the tree's top, case ignored), its
// key paths made relative to `path`.
zq::RegistryTree SubTree(const zq::RegistryTree& tree, const std::wstring& path);

// Appends to `out` what turns the run-time key `before` into `after` (both trees of the run-time
// key itself): a key only one side has, once for its whole sub-tree (its text says what it
// holds), and each value added, removed or changed, by its type and data; names are compared
// as the registry compares them, ignoring case. The installation paths kKeptPathsKey are not
// compared but listed as kept: the key once, and each of its values that differ.
void CompareRunKeys(const zq::RegistryTree& before, const zq::RegistryTree& after,
                    CList<BackupDifference, BackupDifference&>& out);
