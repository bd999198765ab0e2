// The differences of a backup comparison in words, alike in the window and on the terminal.
#pragma once

#include "backup/backup_diff.h"
#include "framework/cstring.h"
#include "iface/zenquil_export.h"

// "Run-time key", "Plug-ins and resources (.res)", "Groups and schedules (.grp)", "Node
// settings (.set)"; "" for another value.
ZENQUIL_API const wchar_t* BackupAreaName(int area);
// "added", "removed", "changed", "renamed", "kept"; "" for another value.
ZENQUIL_API const wchar_t* BackupDiffKindName(int kind);
// One line for `difference`, e.g. "value CFG\Libs \"Count\": REG_DWORD 0x00000001 (1) →
// REG_DWORD 0x00000002 (2)", "group Help desk: Help desk, weekly, Monday: 08:00-18:00 →
// 09:00-18:00", "group Old desk renamed to Help desk", "key Common\Paths kept: this machine's
// installation paths".
ZENQUIL_API CString DifferenceText(const BackupDifference& difference);

// How many changes a restore applies per area: "run-time key 2, .res 0, .grp 1, .set 0".
ZENQUIL_API CString ChangeCountsText(const BackupComparison& comparison);
