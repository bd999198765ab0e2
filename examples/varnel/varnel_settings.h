// Where Varnel keeps its components' properties: one table per component below "CFG\Settings"
// of the configuration store.
#pragma once

#include "examples/varnel/varnel_catalog.h"
#include "framework/cstring.h"

// The registry path (below HKEY_LOCAL_MACHINE) of `kind`'s settings table:
// <run path>\CFG\Settings\<tag>.
CString VarnelSettingsKey(const VarnelKind& kind);

// The stored value of `property`, or its default when none is stored (or it cannot be read).
CString ReadVarnelSetting(const VarnelKind& kind, const VarnelProperty& property);

// Stores `value` for `property` as a text field of `kind`'s table, creating the table when it
// is missing. True when the store took it.
bool WriteVarnelSetting(const VarnelKind& kind, const VarnelProperty& property,
                        const wchar_t* value);
